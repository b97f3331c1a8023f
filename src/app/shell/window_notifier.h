#pragma once
// Desktop notifications where the desktop has no notification service: each
// one shows in the client's own window as a snackbar (title and body), held
// a little longer than a usual message since it arrives unasked. A snackbar
// takes no click, so the notification's click action is not offered there.

#include "classes/notifier.h"

class Snackbar;

class WindowNotifier : public Notifier
{
public:
    static constexpr int kDisplayMs = 8000;

    explicit WindowNotifier(Snackbar &snackbar) : m_snackbar(snackbar) {}

    void show(const QString &title, const QString &body, Action onClick = {}) override;

private:
    Snackbar &m_snackbar;
};
