// Stand-ins for the alarm dialog's tests: the demo home (building 1, alarm
// panel 119, owner 1001, member 1002) signed in through a fresh cloud
// emulator, so the users tab's calls reach a real peer; every telegram to a
// board is caught instead of sent, and board reports are fed by the test.
// Reached from QML as `securityFixture`.

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/items/security/security.h"
#include "quick_test_hooks.h"
#include "services/security_cloud.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/shown_snackbars.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <map>

#include <memory>
#include "support/test_session.h"

namespace {

class SecurityFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        tearDown();
        m_cloud = std::make_unique<CloudSession>(currentSession());
        if (!m_cloud->start()) {
            m_error = m_cloud->emulator.errorString();
            return false;
        }
        if (!m_cloud->signIn()) {
            m_error = QStringLiteral("the demo account did not sign in");
            return false;
        }
        m_logRequests = 0;
        currentSession().links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            if (c.commandType() == CommandTypes::COMM_SYS_GET_LOGS)
                ++m_logRequests;
            if (c.commandType() != CommandTypes::COMM_BR_SEND_TELEGRAM)
                return;
            const Json body = c.toJson();
            if (const auto it = body.find("packets"); it != body.end() && it->is_array())
                for (const Json &p : *it)
                    m_sent << QString::fromStdString(p.dump());
        });
        return true;
    }
    Q_INVOKABLE void tearDown()
    {
        currentSession().links().setSink({});
        m_cloud.reset();
        m_sent.clear();
    }
    Q_INVOKABLE QString error() const { return m_error; }
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    Q_INVOKABLE void clearSent()
    {
        m_sent.clear();
        currentSession().snackbar().clearShown();
    }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }
    // A report of the panel's board.
    Q_INVOKABLE bool report(const QString &packet) const
    {
        const std::optional<Json> j = json::parse(packet.toStdString());
        const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119);
        if (!panel || !j)
            return false;
        panel->onUpdateItem(*j);
        return true;
    }
    // The panel's board reached on the local network (zones may change).
    Q_INVOKABLE bool setBoardOnline() const
    {
        const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119);
        const std::shared_ptr<KnxDevice> board = panel ? panel->getDevice() : nullptr;
        if (!board)
            return false;
        board->setNetworkConnected(true);
        return board->connectionMode() == ConnectionMode::Local;
    }
    // The panel's members as the account holds them now: the call recipient negative.
    Q_INVOKABLE QVariantList userIds() const
    {
        QVariantList ids;
        if (const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119)) {
            panel->fillOptions();
            for (const SecurityUser &u : panel->users)
                ids << u.userId * (u.isAdmin == 1 ? -1 : 1);
        }
        return ids;
    }
    // A row of the panel's log at `seconds` since the epoch: the key of the
    // month it was filed under, "" without the panel.
    Q_INVOKABLE QString addLog(double seconds, int st) const
    {
        const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119);
        if (!panel)
            return QString();
        std::map<QString, std::size_t> before;
        for (const auto &[month, rows] : panel->logs)
            before[month] = rows.size();
        panel->setLog(Json{{"t", seconds}, {"st", st}});
        for (const auto &[month, rows] : panel->logs)
            if (rows.size() > before[month])
                return month;
        return QString();
    }
    // How many times the board was asked for its item log.
    Q_INVOKABLE int logRequests() const { return m_logRequests; }
    // The main board's reply to that ask: its whole log, rows of the panel
    // {"t", "st"} at `seconds` since the epoch, as the board router hands it on.
    Q_INVOKABLE bool boardLog(const QVariantList &seconds, const QVariantList &states) const
    {
        const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119);
        const std::shared_ptr<Building> building = panel ? panel->getBuilding() : nullptr;
        if (!building || seconds.size() != states.size())
            return false;
        Json rows = Json::array();
        for (int i = 0; i < seconds.size(); ++i)
            rows.push_back(Json{{"id", 119}, {"t", seconds[i].toLongLong()}, {"st", states[i].toInt()}});
        const QByteArray frame("\x00\x01\x25", 3); // COMM_SYS_GET_LOGS: group 1, command 37
        currentSession().replies().logReply(building.get(), ReceivedCommand(frame),
                                            Json{{"log", rows}, {"r", 0}, {"tick", 0}, {"user", 0}});
        return true;
    }
    // How many requests reached the cloud emulator at `path`.
    Q_INVOKABLE int requests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }

    ~SecurityFixture() override { tearDown(); }

private:
    std::unique_ptr<CloudSession> m_cloud;
    QStringList m_sent;
    QString m_error;
    int m_logRequests = 0;
};

const bool securityHooksRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new SecurityFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("securityFixture"), fixture);
});

} // namespace

#include "security_hooks.moc"
