// Typing characters that no key code of the test API names (Persian and
// Arabic-Indic digits, as a Persian or Arabic keyboard sends them): real key
// events carrying that text, sent to the window with the focus. Reached from
// QML as `InputHooks.typeText("۰۹")`.

#include "quick_test_hooks.h"

#include <QGuiApplication>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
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
        for (const QChar c : text) {
            const auto key = Qt::Key(c.unicode());
            QTest::sendKeyEvent(QTest::Press, window, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, key, QString(c), Qt::NoModifier);
        }
        return true;
    }
};

[[maybe_unused]] const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("InputHooks"), new InputHooks(engine));
});

} // namespace

#include "input_hooks.moc"
