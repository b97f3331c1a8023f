// Forced into every file of a grouped test executable
// (tests/test_groups.cmake): Qt Test's main() macros
// register the test under its file's name instead of defining main(), and
// the group's own main() (tests/test_group_main.cpp) runs the test its first
// argument names. The test files keep their QTEST_MAIN lines unchanged.
#pragma once

#include <QTest>

namespace quorvel_tests {
using TestMain = int (*)(int, char **);
// Registers `run` under the base name of `file`; always returns true.
bool registerTest(const char *file, TestMain run);
} // namespace quorvel_tests

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    namespace { \
    int quorvelTestMain(int argc, char *argv[]) \
    { \
        TESTLIB_SELFCOVERAGE_START(#TestObject) \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    const bool quorvelTestRegistered = quorvel_tests::registerTest(__FILE__, &quorvelTestMain); \
    }
