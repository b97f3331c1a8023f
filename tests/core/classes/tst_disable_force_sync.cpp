// The 20-second window in which a server synchronisation request (caused by
// this client's own user and guest edits) synchronises without leaving the page.

#include "classes/single_shot.h"
#include "classes/statics.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"

#include <QTest>

#include <functional>
#include <vector>

class TestDisableForceSync : public QObject
{
    Q_OBJECT

    std::vector<std::pair<int, std::function<void()>>> m_armed;
    MQTTServer *server() const
    {
        return dynamic_cast<MQTTServer *>(CommunicationManager::instance().mqttServer());
    }

private slots:
    void init()
    {
        m_armed.clear();
        SingleShot::setRunner([this](int ms, SingleShot::Task task) { m_armed.push_back({ms, task}); });
    }
    void cleanup()
    {
        CommunicationManager::instance().setMqttServer(nullptr);
        SingleShot::setRunner({});
    }

    void withoutBrokersNothingHappens()
    {
        CommunicationManager::instance().setMqttServer(nullptr);
        Statics::disableForceSync();
        QVERIFY(m_armed.empty());
    }

    void windowOpensAndTheFirstEndClosesIt()
    {
        CommunicationManager::instance().setMqttServer(std::make_unique<MQTTServer>(Session::current().settings(), Session::current()));
        QVERIFY(server() && !server()->forcedSyncClaimed());

        Statics::disableForceSync();
        QVERIFY(server()->forcedSyncClaimed()); // the synchronisation keeps the page
        QCOMPARE(m_armed.size(), std::size_t(1));
        QCOMPARE(m_armed[0].first, 20000);

        // A second call within the window arms its own end, ...
        Statics::disableForceSync();
        QCOMPARE(m_armed.size(), std::size_t(2));
        // ... but the first end, 20 s after the first call, closes the window.
        m_armed[0].second();
        QVERIFY(!server()->forcedSyncClaimed());
        m_armed[1].second();
        QVERIFY(!server()->forcedSyncClaimed());
    }
};

QTEST_GUILESS_MAIN(TestDisableForceSync)
#include "tst_disable_force_sync.moc"
