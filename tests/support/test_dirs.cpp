#include "support/test_dirs.h"

#include "constants/app_config.h"

ScopedDataDir::ScopedDataDir()
{
    AppConfig::instance().set("dataDir", m_dir.path().toStdString());
}

ScopedDataDir::~ScopedDataDir()
{
    AppConfig::instance().set("dataDir", "");
}
