#include "classes/snackbar.h"

namespace {
std::unique_ptr<Snackbar> &snackbarSlot()
{
    static std::unique_ptr<Snackbar> snackbar = std::make_unique<Snackbar>();
    return snackbar;
}
} // namespace

Snackbar &Snackbar::instance() { return *snackbarSlot(); }

void Snackbar::setInstance(std::unique_ptr<Snackbar> snackbar)
{
    snackbarSlot() = snackbar ? std::move(snackbar) : std::make_unique<Snackbar>();
}

void Snackbar::showMessage(const QString &title, const QString &message)
{
    instance().show(title, message);
}

void Snackbar::show(const QString &title, const QString &message)
{
    // Only the latest ones are kept: without a presenter nobody reads them.
    if (m_shown.size() >= 200)
        m_shown.removeFirst();
    m_shown.append({title, message});
}
