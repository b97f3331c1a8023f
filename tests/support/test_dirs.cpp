#include "support/test_dirs.h"

#include "constants/app_config.h"

#include <QStandardPaths>
#include "services/session.h"
#include "support/test_session.h"

ScopedDataDir::ScopedDataDir()
{
    currentSession().settings().dataDir = m_dir.path();
}

ScopedDataDir::~ScopedDataDir()
{
    currentSession().settings().dataDir = QString();
}

namespace {
// A test that reaches the store before naming its own folder writes under
// the test location, never into a person's settings.
const bool s_testPaths = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();
} // namespace
