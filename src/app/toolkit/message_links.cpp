/*
 * Hands message text and links from QML to LinkRules; only open also needs the desktop of the
 * view's session.
 */
#include "toolkit/message_links.h"
#include "toolkit/view_session.h"

#include "classes/desktop.h"
#include "services/session.h"
#include "widgets/link_rules.h"

#include <QVariantMap>

MessageLinks *MessageLinks::create(QQmlEngine *, QJSEngine *) { return new MessageLinks(); }

QString MessageLinks::styledText(const QString &message) const { return LinkRules::styledText(message); }

bool MessageLinks::open(const QString &link) const { return LinkRules::open(viewSession().desktop(), link); }

QVariantList MessageLinks::find(const QString &message) const
{
    QVariantList list;
    // Each link becomes a plain map that QML can read. Its target is written percent-encoded, so
    // it can differ in spelling from the characters in shown.
    for (const LinkRules::Link &l : LinkRules::find(message))
        list.append(QVariantMap{{QStringLiteral("start"), l.start},
                                {QStringLiteral("length"), l.length},
                                {QStringLiteral("shown"), l.shown},
                                {QStringLiteral("target"), l.target.toString(QUrl::FullyEncoded)}});
    return list;
}
