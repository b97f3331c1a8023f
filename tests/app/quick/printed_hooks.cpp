// What the client itself lets out while a Qt Quick test runs: every line it
// prints (its log and console go through the message handler) and every entry
// added to its in-memory log, so a test can check that a typed secret went
// nowhere. Reached from QML as `printedFixture`:
//   printedFixture.start(); ...; compare(printedFixture.leak("1234"), "")

#include "logger/logger_controller.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/printed_lines.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#include <memory>
#include "support/test_session.h"

namespace {

class PrintedFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void start()
    {
        m_printed.reset();
        m_printed = std::make_unique<PrintedLines>();
        m_logFrom = currentSession().logger().logs.size();
    }
    Q_INVOKABLE void stop() { m_printed.reset(); }
    Q_INVOKABLE int lineCount() const { return m_printed ? int(m_printed->lines().size()) : 0; }
    // The first printed line or log entry since start() holding `secret` as a
    // number of its own; "" when none did.
    Q_INVOKABLE QString leak(const QString &secret) const
    {
        const QRegularExpression number(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(QRegularExpression::escape(secret)));
        if (m_printed)
            for (const QString &line : m_printed->lines())
                if (number.match(line).hasMatch())
                    return QStringLiteral("printed: ") + line;
        const QList<Log> &logs = currentSession().logger().logs;
        for (qsizetype i = m_logFrom; i < logs.size(); ++i)
            if (number.match(logs.at(i).text).hasMatch())
                return QStringLiteral("logged: ") + logs.at(i).text;
        return {};
    }

private:
    std::unique_ptr<PrintedLines> m_printed;
    qsizetype m_logFrom = 0;
};

const bool printedHooksRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new PrintedFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("printedFixture"), fixture);
});

} // namespace

#include "printed_hooks.moc"
