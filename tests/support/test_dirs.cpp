#include "support/test_dirs.h"

#include "constants/app_config.h"

#include <QStandardPaths>
#include "services/session.h"

ScopedDataDir::ScopedDataDir()
{
    Session::current().settings().dataDir = m_dir.path();
}

ScopedDataDir::~ScopedDataDir()
{
    Session::current().settings().dataDir = QString();
}

namespace {
// A test that reaches the store before naming its own folder writes under
// the test location, never into a person's settings.
const bool s_testPaths = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();
} // namespace
