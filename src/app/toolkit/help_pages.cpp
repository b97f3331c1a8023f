/*
 * Answers the help buttons by asking a HelpManager, made anew for each call, for the pages of a
 * tag. Several pages go to the script's callback as a list; the outcome comes back separately and
 * becomes a snackbar when no page was opened. Both answers first check that this object still
 * lives.
 */
#include "toolkit/help_pages.h"

#include "classes/help_manager.h"
#include "classes/snackbar.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include <QJSEngine>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

HelpPages *HelpPages::create(QQmlEngine *, QJSEngine *) { return new HelpPages(viewSession()); }

HelpManager HelpPages::help() const { return HelpManager(m_session.settings(), m_session.desktop(), m_session); }

void HelpPages::showHelp(const QString &tag, const QJSValue &onList)
{
    QPointer<HelpPages> self(this);
    QJSValue callback = onList;
    help().showHelp(tag, [self, callback](const QString &, const std::vector<HelpEntry> &entries) mutable {
        // The engine is looked up when the list arrives, not before, so a list that outlives this
        // object or its engine is dropped. It is also needed below to turn the list into a script
        // array.
        QJSEngine *engine = self ? qjsEngine(self.data()) : nullptr;
        if (!engine || !callback.isCallable())
            return;
        QVariantList list;
        for (const HelpEntry &e : entries)
            list.append(QVariantMap{{QStringLiteral("uuid"), e.uuid}, {QStringLiteral("title"), e.title}});
        callback.call({engine->toScriptValue(list)});
    }, [self](HelpManager::Shown shown) {
        // A press always answers: a topic without pages says so, and so
        // does a page the desktop could not open.
        if (!self)
            return;
        if (shown == HelpManager::Shown::Nothing)
            self->m_session.snackbar().show(self->m_session.text("help"), self->m_session.text("helpNoPage"));
        else if (shown == HelpManager::Shown::OpenFailed)
            self->m_session.snackbar().show(self->m_session.text("help"), self->m_session.text("helpNotOpened"));
    });
}

bool HelpPages::openHelpPage(const QString &uuid, const QString &tag) { return help().openHelpPage(uuid, tag); }
