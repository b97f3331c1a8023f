// For the boards dialog against a board, reached from QML as `boardsFixture`:
//  - start(): building 30 of an administrator, its main board 31 played by
//    the board emulator on loopback; commands travel over real UDP and the
//    board's answers come back through the board router;
//  - events(kind): the emulator's log events of that kind ("identify",
//    "restart", "sync"), as JSON text;
//  - deafen(): the board stops hearing the boards' state and sync requests,
//    as a board that is down;
//  - forgetWay(): neither the board's address nor a main board is known.

#include "quick_test_hooks.h"
#include "support/emulated_home.h"

#include "models/building.h"
#include "models/knx_device.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class BoardsFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
        if (!m_home->start(Json::array())) {
            m_error = m_home->error();
            return false;
        }
        m_home->building()->isAdmin = true;
        if (!m_home->link()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        return true;
    }
    Q_INVOKABLE void tearDown() { m_home.reset(); }
    Q_INVOKABLE QString error() const { return m_error; }
    Q_INVOKABLE int buildingId() const { return kBuilding; }
    Q_INVOKABLE int boardId() const { return kBoard; }
    Q_INVOKABLE QString boardUid() const
    {
        return m_home && m_home->building()->getDevice() ? m_home->building()->getDevice()->uid : QString();
    }
    Q_INVOKABLE QStringList events(const QString &kind)
    {
        QStringList list;
        if (m_home)
            for (const Json &line : m_home->log())
                if (QString::fromStdString(line.value("event", "")) == kind)
                    list << QString::fromStdString(json::dump(line));
        return list;
    }
    Q_INVOKABLE bool deafen()
    {
        if (!m_home)
            return false;
        for (const char *type : {"COMM_SYS_DEVICES_INFO", "COMM_SYS_SYNC_DEVICE"})
            if (!m_home->control(Json{{"cmd", "drop"}, {"rule", Json{{"dir", "in"}, {"type", type}, {"times", 0}}}}))
                return false;
        return true;
    }
    Q_INVOKABLE void forgetWay()
    {
        if (!m_home)
            return;
        for (const std::shared_ptr<KnxDevice> &board : m_home->building()->devices)
            if (board)
                board->setIp(std::nullopt);
        m_home->building()->device_id = 0;
    }

private:
    static constexpr int kBuilding = 30;
    static constexpr int kBoard = 31;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new BoardsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("boardsFixture"), fixture);
});

} // namespace

#include "boards_hooks.moc"
