// The board search for real: inside two fresh network namespaces joined by a
// veth pair (tests/support/discovery_netns.sh), the search goes out by
// broadcast and by multicast and the emulated board's answer comes back as
// one card. Skipped, saying why, where the machine does not allow such
// namespaces; everywhere else the search is tested against loopback
// stand-ins of the discovery addresses.

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "services/session.h"
#include "support/test_dirs.h"
#include "support/test_session.h"
#include "widgets/dialogs/device/find_board.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUid = QStringLiteral("0123456789abcdef01234567");

// Whether this process may make a user and network namespace with a veth pair.
QString namespaceProblem()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("nsenter")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return QStringLiteral("unshare, nsenter or ip is not installed");
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-rn"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("ip link add qvp0 type veth peer name qvp1")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("a network namespace with a veth pair cannot be made here: ")
             + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    return {};
}

// Inside: only the loopback and our veth end, and no default route.
bool isolated()
{
    QFile routes(QStringLiteral("/proc/self/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> rows = routes.readAll().split('\n');
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QList<QByteArray> cols = rows[i].simplified().split(' ');
        if (cols.size() > 1 && cols[1] == "00000000")
            return false;
    }
    QFile dev(QStringLiteral("/proc/self/net/dev"));
    if (!dev.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : dev.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        if (name != "lo" && name != "qv0")
            return false;
    }
    return true;
}

} // namespace

class TestDiscoveryNamespace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchInANamespace_data()
    {
        QTest::addColumn<QString>("multicast");
        QTest::addColumn<QString>("broadcast");
        // Each way alone: the other target is an address nobody holds.
        QTest::newRow("broadcast") << "10.77.0.200" << "255.255.255.255";
        QTest::newRow("multicast") << "232.15.11.12" << "10.77.0.201";
    }
    void searchInANamespace()
    {
        QFETCH(QString, multicast);
        QFETCH(QString, broadcast);
        if (qEnvironmentVariable("QUORVEL_NETNS_INSIDE") != QLatin1String("1")) {
            // Outside: the whole function runs again inside the namespaces.
            if (QString(QTest::currentDataTag()) != QLatin1String("broadcast"))
                return; // the inner run covers every row
            const QString why = namespaceProblem();
            if (!why.isEmpty())
                QSKIP(qPrintable(QStringLiteral("discovery not tested in a namespace: ") + why));
            QTemporaryDir work;
            QVERIFY(work.isValid());
            QFile description(work.filePath(QStringLiteral("boards.json")));
            QVERIFY(description.open(QIODevice::WriteOnly));
            description.write(R"({"boards":[{"uid":"0123456789abcdef01234567","id":11,"buildingId":0,"qrCode":"QR77"}]})");
            description.close();
            QProcess run;
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QStringLiteral("unshare"),
                      {QStringLiteral("-rn"), QStringLiteral("sh"),
                       QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/discovery_netns.sh"),
                       QCoreApplication::applicationFilePath(), description.fileName(), work.path(),
                       QStringLiteral(QUORVEL_SOURCE_DIR "/tools/board_emulator")});
            QVERIFY(run.waitForFinished(120000));
            const QByteArray output = run.readAll();
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("PASS   : TestDiscoveryNamespace::searchInANamespace(broadcast)")
                         && output.contains("PASS   : TestDiscoveryNamespace::searchInANamespace(multicast)"),
                     output.constData());
            return;
        }

        QVERIFY2(isolated(), "the inner run is not in its own namespace");
        TestSession session;
        ScopedDataDir dir;
        session.store().init();
        AppConfig &settings = session.settings();
        // Nothing leaves these namespaces: the search may go where a real one goes.
        settings.boardLinkLoopbackOnly = false;
        settings.boardPort = 50123;
        settings.boardListenPort = 50123;
        settings.boardBindAddress = QStringLiteral("any");
        settings.boardMulticastAddress = multicast;
        settings.boardBroadcastAddress = broadcast;
        settings.boardAccessPointAddress = QStringLiteral("10.77.0.202");
        session.links().initReceiver();
        QVERIFY(QTest::qWaitFor([&] { return session.links().localUDP().isBound(); }, 5000));
        FindBoard finder(session);
        finder.search();
        QVERIFY(QTest::qWaitFor([&] { return !finder.found().empty(); }, 5000));
        QCOMPARE(finder.found().size(), std::size_t(1));
        QCOMPARE(finder.found().front().uid, kUid);
        QVERIFY(finder.mayTake(finder.found().front()));
        session.links().stopListening();
    }
};

QTEST_GUILESS_MAIN(TestDiscoveryNamespace)
#include "tst_discovery_namespace.moc"
