#include "qml/snackbars.h"

#include "classes/snackbar.h"

#include <QQmlEngine>

namespace {
// Keeps the core's record and hands each message to the views.
class ForwardingSnackbar : public Snackbar
{
public:
    void show(const QString &title, const QString &message) override
    {
        Snackbar::show(title, message);
        emit Snackbars::instance()->shown(title, message);
    }
};
} // namespace

Snackbars::Snackbars()
{
    Snackbar::setInstance(std::make_unique<ForwardingSnackbar>());
}

Snackbars *Snackbars::instance()
{
    static Snackbars *s = new Snackbars(); // lives until the process ends
    return s;
}

Snackbars *Snackbars::create(QQmlEngine *, QJSEngine *)
{
    Snackbars *s = instance();
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

void Snackbars::show(const QString &title, const QString &message)
{
    Snackbar::showMessage(title, message);
}
