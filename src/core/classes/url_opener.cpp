#include "classes/url_opener.h"

#include <QDebug>

UrlOpener::Handler &UrlOpener::handler()
{
    static Handler h;
    return h;
}

void UrlOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

bool UrlOpener::open(const QUrl &url, Schemes schemes)
{
    const QString scheme = url.scheme().toLower();
    const bool allowed = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                         || (schemes == Schemes::WebAndMail && scheme == QLatin1String("mailto"));
    if (!url.isValid() || !allowed) {
        qWarning().noquote() << "not a web address, not opened:" << url.toDisplayString(QUrl::RemoveQuery);
        return false;
    }
    if (!handler())
        return false;
    return handler()(url);
}
