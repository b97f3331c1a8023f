/*
 * Gives QML the help lists and pages through a HelpManager built anew for each call from the
 * session's settings and desktop.
 */
#include "qml/help_pages.h"

#include "classes/help_manager.h"
#include "qml/view_session.h"
#include "services/session.h"

#include <QJSEngine>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

HelpPages *HelpPages::create(QQmlEngine *, QJSEngine *) { return new HelpPages(viewSession()); }

HelpManager HelpPages::help() const { return HelpManager(m_session.settings(), m_session.desktop(), m_session); }

void HelpPages::showHelp(const QString &tag, const QJSValue &onList)
{
    // The lambda may run after this object is gone; the QPointer then reads null, and the list is
    // dropped instead of reaching a dead engine.
    QPointer<HelpPages> self(this);
    QJSValue callback = onList;
    help().showHelp(tag, [self, callback](const QString &, const std::vector<HelpEntry> &entries) mutable {
        QJSEngine *engine = self ? qjsEngine(self.data()) : nullptr;
        if (!engine || !callback.isCallable())
            return;
        QVariantList list;
        for (const HelpEntry &e : entries)
            list.append(QVariantMap{{QStringLiteral("uuid"), e.uuid}, {QStringLiteral("title"), e.title}});
        // Script receives an array of objects with uuid and title.
        callback.call({engine->toScriptValue(list)});
    });
}

bool HelpPages::openHelpPage(const QString &uuid, const QString &tag) { return help().openHelpPage(uuid, tag); }
