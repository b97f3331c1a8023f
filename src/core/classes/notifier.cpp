#include "classes/notifier.h"

namespace {
std::unique_ptr<Notifier> &slot()
{
    static std::unique_ptr<Notifier> notifier = std::make_unique<Notifier>();
    return notifier;
}
} // namespace

Notifier &Notifier::instance() { return *slot(); }

void Notifier::setInstance(std::unique_ptr<Notifier> notifier)
{
    slot() = notifier ? std::move(notifier) : std::make_unique<Notifier>();
}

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
