#pragma once
// A private settings folder per test, so tests can run in parallel and never
// touch the user's own store.

#include <QTemporaryDir>

class ScopedDataDir
{
public:
    ScopedDataDir();
    ~ScopedDataDir();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
