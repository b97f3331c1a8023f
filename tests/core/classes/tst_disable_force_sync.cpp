// The 20-second window in which a server synchronisation request (caused by
// this client's own user and guest edits) synchronises without leaving the page.

#include "classes/statics.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "support/fake_clock.h"

#include <QTest>

#include <memory>
#include "support/test_session.h"

class TestDisableForceSync : public QObject
{
    Q_OBJECT

    // The test's session: its clock holds the window's end until the test runs it.
    std::unique_ptr<Session> m_session;
    FakeClock *m_time = nullptr;
    int windowEnds() const { return m_time->count(20000); }
    MQTTServer *server() const
    {
        return dynamic_cast<MQTTServer *>(m_session->links().mqttServer());
    }

private slots:
    void init()
    {
        auto clock = std::make_unique<FakeClock>();
        m_time = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
    }
    void cleanup()
    {
        m_session->links().setMqttServer(nullptr);
        m_session.reset();
    }

    void withoutBrokersNothingHappens()
    {
        m_session->links().setMqttServer(nullptr);
        Statics::disableForceSync(m_session->links(), *m_time);
        QCOMPARE(windowEnds(), 0);
    }

    void windowOpensAndTheFirstEndClosesIt()
    {
        m_session->links().setMqttServer(std::make_unique<MQTTServer>(m_session->settings(), *m_session));
        QVERIFY(server() && !server()->forcedSyncClaimed());

        Statics::disableForceSync(m_session->links(), *m_time);
        QVERIFY(server()->forcedSyncClaimed()); // the synchronisation keeps the page
        QCOMPARE(windowEnds(), 1);

        // A second call within the window arms its own end, ...
        Statics::disableForceSync(m_session->links(), *m_time);
        QCOMPARE(windowEnds(), 2);
        // ... but the first end, 20 s after the first call, closes the window.
        QVERIFY(m_time->runFirst(20000));
        QVERIFY(!server()->forcedSyncClaimed());
        QVERIFY(m_time->runFirst(20000));
        QVERIFY(!server()->forcedSyncClaimed());
    }
};

QTEST_GUILESS_MAIN(TestDisableForceSync)
#include "tst_disable_force_sync.moc"
