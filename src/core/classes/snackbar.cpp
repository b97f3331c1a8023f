#include "classes/snackbar.h"

void Snackbar::show(const QString &title, const QString &message) { showFor(title, message, 0); }

void Snackbar::showFor(const QString &title, const QString &message, int displayMs)
{
    // Only the latest ones are kept: the record is for looking back, not a log.
    if (m_shown.size() >= 200)
        m_shown.removeFirst();
    m_shown.append({title, message, displayMs});
    emit messageShown(title, message, displayMs);
}

std::shared_ptr<Snackbar::Waiting> Snackbar::showWaiting(const QString &title, const QString &message)
{
    const int token = ++m_lastToken;
    showFor(title, message, 0);
    emit waitStarted(token);
    return std::make_shared<Waiting>(*this, token);
}

Snackbar::Waiting::~Waiting()
{
    if (m_snackbar)
        emit m_snackbar->waitEnded(m_token);
}
