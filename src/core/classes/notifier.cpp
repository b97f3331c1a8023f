/*
 * Stores the set-up values and appends each notification to a list, without running its click
 * action.
 */
#include "classes/notifier.h"

void Notifier::setUp(const QString &appName, const QString &shortcutPolicy)
{
    m_appName = appName;
    m_shortcutPolicy = shortcutPolicy;
    m_setUp = true;
}

void Notifier::show(const QString &title, const QString &body, Action onClick)
{
    m_shown.append({title, body, std::move(onClick)});
}
