#include "support/test_dirs.h"

#include "constants/app_config.h"

ScopedDataDir::ScopedDataDir()
{
    AppConfig::instance().dataDir = m_dir.path();
}

ScopedDataDir::~ScopedDataDir()
{
    AppConfig::instance().dataDir = QString();
}
