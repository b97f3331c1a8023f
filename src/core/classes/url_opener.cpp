/*
 * Hands a link to the desktop only if it is valid and its scheme is allowed.
 */
#include "classes/url_opener.h"

#include "classes/desktop.h"

#include <QDebug>

bool UrlOpener::open(Desktop &desktop, const QUrl &url, Schemes schemes)
{
    const QString scheme = url.scheme().toLower();
    const bool allowed = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                         || (schemes == Schemes::WebAndMail && scheme == QLatin1String("mailto"));
    if (!url.isValid() || !allowed) {
        // The query is left out of the log, as it may carry private values.
        qWarning().noquote() << "not a web address, not opened:" << url.toDisplayString(QUrl::RemoveQuery);
        return false;
    }
    return desktop.openUrl(url);
}
