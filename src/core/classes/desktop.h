#pragma once
// What the client hands over to the desktop it runs on: a link to the
// person's browser, a folder to the file browser. The application gives its
// session the real desktop, a test a recorder; a session given none opens
// nothing (and says so by answering false).

#include <QString>
#include <QUrl>

class Desktop
{
public:
    virtual ~Desktop() = default;
    // False when the desktop refused.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool openFolder(const QString &path) = 0;
};

// The desktop of a session that was given none.
class NoDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl &) override { return false; }
    bool openFolder(const QString &) override { return false; }
};
