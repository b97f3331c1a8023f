#pragma once
// A desktop that records what the client hands it and answers as told.

#include "classes/desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class FakeDesktop : public Desktop
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls.append(url);
        return answer;
    }
    bool openFolder(const QString &path) override
    {
        folders.append(path);
        return answer;
    }

    QList<QUrl> urls;
    QStringList folders;
    bool answer = true;
};
