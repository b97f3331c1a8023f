/*
 * Passes each notification to the base Notifier, then shows it as a snackbar.
 */
#include "shell/window_notifier.h"

#include "classes/snackbar.h"

void WindowNotifier::show(const QString &title, const QString &body, Action onClick)
{
    Notifier::show(title, body, std::move(onClick));
    m_snackbar.showFor(title, body, kDisplayMs);
}
