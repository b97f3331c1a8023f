// Typing characters that no key code of the test API names (Persian and
// Arabic-Indic digits, as a Persian or Arabic keyboard sends them): real key
// events carrying that text, sent to the window with the focus. Reached from
// QML as `InputHooks.typeText("۰۹")`.

#include "quick_test_hooks.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QWindow>

namespace {

class InputHooks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when no window has the focus.
    Q_INVOKABLE bool typeText(const QString &text)
    {
        QWindow *window = QGuiApplication::focusWindow();
        if (!window)
            return false;
        // Sent straight to the window: QTest's key helpers take the
        // application for a QApplication when widgets are linked in, which
        // this runner's QGuiApplication is not.
        for (const QChar c : text) {
            const auto key = Qt::Key(c.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &release);
            QCoreApplication::processEvents();
        }
        return true;
    }
};

[[maybe_unused]] const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("InputHooks"), new InputHooks(engine));
});

} // namespace

#include "input_hooks.moc"
