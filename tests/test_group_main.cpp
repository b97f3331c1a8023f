// The main() of a grouped test executable (see test_groups.cmake): runs the
// test its first argument names as if it were that test's own executable
// (the test's name in argv[0], so its application name and data folders are
// its own). A test that starts this executable again without arguments, for
// a child process of its own, reaches itself through the environment the
// first run leaves.

#include "support/test_main.h"

#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
const char kEntryVariable[] = "QUORVEL_TEST_ENTRY";

std::map<std::string, quorvel_tests::TestMain> &registeredTests()
{
    static std::map<std::string, quorvel_tests::TestMain> tests;
    return tests;
}

std::string baseName(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

bool quorvel_tests::registerTest(const char *file, TestMain run)
{
    registeredTests()[baseName(file)] = run;
    return true;
}

int main(int argc, char **argv)
{
    // A test that reaches the store before naming its own folder writes under
    // the test location, never into a person's settings.
    QStandardPaths::setTestModeEnabled(true);
    const auto &tests = registeredTests();
    auto entry = argc > 1 ? tests.find(argv[1]) : tests.end();
    int first = 2;
    if (entry == tests.end()) {
        const char *inherited = std::getenv(kEntryVariable);
        entry = inherited ? tests.find(inherited) : tests.end();
        first = 1;
    }
    if (entry == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [test arguments]\ntests:\n", argv[0]);
        for (const auto &[name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    setenv(kEntryVariable, entry->first.c_str(), 1);
    const std::string self = argv[0];
    const std::string::size_type slash = self.rfind('/');
    std::string name = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + entry->first;
    std::vector<char *> args{name.data()};
    for (int i = first; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return entry->second(int(args.size()) - 1, args.data());
}
