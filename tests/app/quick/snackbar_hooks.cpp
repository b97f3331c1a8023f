// A waiting message of the session's snackbar for the Qt Quick tests, as the
// sign-in and the users' downloads show it: `waitFixture.start(title, text)`
// shows it and holds its handle, `waitFixture.finish()` lets it go (the wait
// ended).

#include "classes/snackbar.h"
#include "quick_test_hooks.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include "support/test_session.h"

namespace {

class WaitFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void start(const QString &title, const QString &message)
    {
        m_wait = currentSession().snackbar().showWaiting(title, message);
    }
    Q_INVOKABLE void finish() { m_wait.reset(); }

private:
    std::shared_ptr<Snackbar::Waiting> m_wait;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("waitFixture"), new WaitFixture(engine));
});

} // namespace

#include "snackbar_hooks.moc"
