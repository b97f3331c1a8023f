/*
 * Copies every text of the session's language into one object that the views bind to, and copies
 * them again when the language changes. setLanguage only tells the session; the refill follows
 * from its signal.
 */
#include "toolkit/loc.h"

#include "classes/app_localizations.h"
#include "constants/locales.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include <QDebug>
#include <QQmlEngine>

Loc::Loc(Session &session) : m_session(session)
{
    QList<ChoiceListModel::Choice> locales;
    for (const auto &option : constants::supportedLocales())
        locales.append({option.code, option.name});
    m_locales.setChoices(locales);
    fill();
    // Whoever switches the session's language, every view follows.
    connect(&m_session, &Session::languageChanged, this, [this] {
        // The texts are refilled first, so whoever handles languageChanged already reads the new
        // ones.
        fill();
        emit languageChanged();
    });
}

Loc *Loc::create(QQmlEngine *, QJSEngine *)
{
    Loc *loc = &ViewParts::of(viewSession()).loc();
    // The object is handed out by reference from the session's parts; without this the engine
    // would take it as its own and delete it.
    QQmlEngine::setObjectOwnership(loc, QQmlEngine::CppOwnership);
    return loc;
}

void Loc::fill()
{
    for (int i = 0; i < LocKeys::kCount; ++i)
        m_texts.text(i) = m_session.text(LocKeys::key(i));
    emit m_texts.textsChanged();
}

QString Loc::language() const { return AppLocalizations::code(m_session.language()); }

// Anything but English counts as right to left, so another left-to-right language needs a change
// here.
bool Loc::isRtl() const { return m_session.language() != Language::en; }


bool Loc::setLanguage(const QString &code)
{
    Language language = Language::fa;
    if (!AppLocalizations::fromCode(constants::languageCode(code), &language)) {
        qWarning().noquote() << "Loc: no texts for language" << code;
        return false;
    }
    m_session.setLanguage(language);
    return true;
}

QString Loc::text(const QString &key) const
{
    const QByteArray k = key.toUtf8();
    return m_session.text(k.constData());
}
