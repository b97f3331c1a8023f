// The demo's wall-panel pairing, walked as a person walks it. The two
// clients run as scripts/demo --touch-panel starts them: one profile split
// by the demo's own tool into the administrator's and the panel's, each
// client's stand-in for the broadcast address being the other's address
// (127.0.0.1 and the panel board's own, 127.0.0.13). This test is the
// administrator's client with its real views; the application itself,
// started as the panel on a virtual display of its own, is the panel. A
// board registers the panel; the code is read off the panel's registration
// page as the desktop's screen reader reads it, typed into the panel's
// card on the administrator's building page and paired; the card says it
// waits for the panel until the panel's first sealed exchange succeeded,
// then "Paired", and the panel receives its database and signs in with it.

#include "classes/app_localizations.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"
#include "services/transport_wiring.h"
#include "support/board_emulator_process.h"
#include "support/cloud_session.h"
#include "support/fast_animations.h"
#include "support/panel_process.h"
#include "support/render_check.h"
#include "widgets/dialog_requests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

constexpr int kHome = 1;
constexpr int kPanelItem = 136;
constexpr int kWaitMs = 60000;

// The home's wall panel board in the demo account, as the demo finds it.
struct PanelBoard
{
    int id = 0;
    QString uid, pk, qrCode;
};

PanelBoard demoPanelBoard()
{
    PanelBoard out;
    const Json account = readJsonFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    for (const Json &b : account.value("buildings", Json::array()))
        for (const Json &d : b.value("devices", Json::array()))
            if (QString::fromStdString(d.value("uid", std::string())).startsWith(QLatin1String("QV-PNL08"))) {
                out.id = d.value("id", 0);
                out.uid = QString::fromStdString(d.value("uid", std::string()));
                out.pk = QString::fromStdString(d.value("pk", std::string()));
                out.qrCode = QString::fromStdString(d.value("qr_code", std::string()));
            }
    return out;
}

// What the desktop's screen reader reads of the applications on the
// accessibility bus of a desktop session: every element's name and
// description, depth first. Asked through the desktop's own bus client
// (gdbus), one call at a time, each bounded.
struct ReadElement
{
    QString name;
    QString description;
};

class ScreenReader
{
public:
    explicit ScreenReader(const QString &sessionBusAddress) : m_sessionAddress(sessionBusAddress) {}

    // The accessibility bus's address, once it has been given.
    QString address() const { return m_address; }

    std::vector<ReadElement> read()
    {
        std::vector<ReadElement> out;
        if (m_address.isEmpty()) {
            // The accessibility bus starts on the session bus's demand.
            const QStringList got = strings(gdbus({QStringLiteral("--address"), m_sessionAddress, QStringLiteral("-d"),
                                                   QStringLiteral("org.a11y.Bus"), QStringLiteral("-o"),
                                                   QStringLiteral("/org/a11y/bus"), QStringLiteral("-m"),
                                                   QStringLiteral("org.a11y.Bus.GetAddress")}));
            if (got.isEmpty())
                return out;
            m_address = got.first();
        }
        for (const auto &[service, path] : children(QStringLiteral("org.a11y.atspi.Registry"),
                                                    QStringLiteral("/org/a11y/atspi/accessible/root")))
            walk(service, path, out, 0);
        return out;
    }

private:
    static QByteArray gdbus(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--timeout"),
                                                     QStringLiteral("3")} + arguments);
        if (!p.waitForFinished(10000)) {
            qWarning().noquote() << "gdbus did not answer:" << p.errorString();
            p.kill();
            p.waitForFinished(2000);
            return {};
        }
        if (p.exitCode() != 0)
            qWarning().noquote() << "gdbus:" << p.readAllStandardError();
        return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    }
    // The quoted strings of a printed reply, in order.
    static QStringList strings(const QByteArray &printed)
    {
        QStringList out;
        static const QRegularExpression quoted(QStringLiteral("'((?:[^'\\\\]|\\\\.)*)'"));
        for (auto it = quoted.globalMatch(QString::fromUtf8(printed)); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
    QStringList onElement(const QString &service, const QString &path, const QStringList &call)
    {
        return strings(gdbus(QStringList{QStringLiteral("--address"), m_address, QStringLiteral("-d"), service,
                                         QStringLiteral("-o"), path, QStringLiteral("-m")}
                             + call));
    }
    std::vector<std::pair<QString, QString>> children(const QString &service, const QString &path)
    {
        // Printed as [('service', objectpath '/path'), ...].
        const QStringList s = onElement(service, path, {QStringLiteral("org.a11y.atspi.Accessible.GetChildren")});
        std::vector<std::pair<QString, QString>> out;
        for (int i = 0; i + 1 < s.size(); i += 2)
            out.emplace_back(s[i], s[i + 1]);
        return out;
    }
    QString property(const QString &service, const QString &path, const QString &name)
    {
        const QStringList s = onElement(service, path,
                                        {QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                         QStringLiteral("org.a11y.atspi.Accessible"), name});
        return s.isEmpty() ? QString() : s.first();
    }
    void walk(const QString &service, const QString &path, std::vector<ReadElement> &out, int depth)
    {
        if (depth > 40)
            return;
        out.push_back({property(service, path, QStringLiteral("Name")),
                       property(service, path, QStringLiteral("Description"))});
        for (const auto &[s, p] : children(service, path))
            walk(s, p, out, depth + 1);
    }

    QString m_sessionAddress;
    QString m_address;
};

} // namespace

class TestDemoPairing : public QObject
{
    Q_OBJECT

private slots:
    void pairedFromThePanelsPage();
};

void TestDemoPairing::pairedFromThePanelsPage()
{
    const FastAnimations animations(10);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const PanelBoard panelBoard = demoPanelBoard();
    QVERIFY(panelBoard.id > 0 && !panelBoard.uid.isEmpty());
    const QString panelHost = QStringLiteral("127.0.0.%1").arg(panelBoard.id);
    const quint16 boardPort = freeUdpPortOnBoth(QHostAddress::LocalHost, QHostAddress(panelHost));
    QVERIFY(boardPort != 0);

    // The administrator's client, pointed at the cloud emulator.
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    Session &session = cloud.session();
    // The brokers it hands out: a closed port on loopback (the pairing and
    // the panel's download go over the local link).
    const Json closed{{"url", "127.0.0.1"}, {"port", 9}, {"username", "pairing"}, {"password", "closed"}};
    QVERIFY(cloud.emulator.control(Json{{"cmd", "set"},
                                        {"brokerSettings", Json{{"version", 1}, {"mqtt", closed}, {"mqtt_backup", closed},
                                                                {"wss", closed}, {"wss_backup", closed}}}}));

    // The demo's profile, with this run's cloud, a closed broker port and
    // free ports of the test's own in place of the demo's fixed ones, split
    // by the demo's tool.
    Json profile = readJsonFile(QStringLiteral(QUORVEL_SOURCE_DIR "/scripts/demo-profile.json"));
    QVERIFY(profile.contains("boardBindAddress"));
    profile["mainServer"] = cloud.emulator.mainUrl().toString().toStdString();
    profile["secondServer"] = cloud.emulator.secondUrl().toString().toStdString();
    profile["extraTrustedAuthorities"] = cloud.emulator.caCertificatePath().toStdString();
    for (Json &b : profile["brokers"]) {
        b["port"] = 9;
        b["password"] = "closed";
    }
    profile["boardPort"] = int(boardPort);
    profile["boardListenPort"] = int(boardPort);
    profile["tpFirstPort"] = 0;
    profile["documentsDir"] = (dir.path() + "/admin/documents").toStdString();
    profile["downloadsDir"] = (dir.path() + "/admin/downloads").toStdString();
    const QString adminProfile = dir.filePath(QStringLiteral("profile.json"));
    const QString panelProfile = dir.filePath(QStringLiteral("panel-profile.json"));
    const QString panelDir = dir.path() + "/panel";
    QVERIFY(writeJsonFile(adminProfile, profile));
    {
        QProcess split;
        split.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(QUORVEL_SOURCE_DIR "/tools/demo_profiles/panel_profiles.py"), adminProfile,
                     panelHost, panelDir, panelProfile});
        QVERIFY(split.waitForFinished(30000));
        QVERIFY2(split.exitCode() == 0, split.readAllStandardError().constData());
    }
    QVERIFY(QFileInfo(panelProfile).exists());
    QVERIFY(!(QFileInfo(panelProfile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    AppConfig &c = session.settings();
    QVERIFY(c.loadProfile(adminProfile));
    QCOMPARE(c.tpBroadcastAddress, panelHost);
    QCOMPARE(readJsonFile(panelProfile).value("tpBroadcastAddress", std::string()), c.boardBindAddress.toStdString());

    // As the client's start-up builds it: transports, the panel manager
    // opening the panel's dialog on a tap, the board link listening.
    services::wireTransports(session);
    QObject::connect(&session.touchPanels().install(), &TouchPanelManager::dialogWanted, &session,
                     [&session](const TouchPanel &panel) { DialogRequests::of(session).openItemDialog(panel); });
    // The panel's finds, counted once the manager has handled them.
    int findsHeard = 0;
    QObject::connect(&session.replies(), &ServiceManager::touchPanelFindFrame, &session,
                     [&findsHeard] { ++findsHeard; });
    session.links().initReceiver();
    QVERIFY(cloud.signIn());
    std::shared_ptr<Building> home = CloudSession::building(kHome);
    QVERIFY(home && home->isAdmin);
    auto panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);
    QCOMPARE(panelItem->getDevice()->uid, panelBoard.uid);
    QVERIFY(!panelItem->paired());

    // The board that registers the panel.
    BoardEmulatorProcess board;
    QVERIFY2(board.start(Json{{"boards", Json::array({Json{{"uid", "0123456789abcdef01234567"}}})}}),
             qPrintable(board.errorString()));

    // The panel's desktop: a virtual display and a session bus of its own,
    // where the accessibility bus starts on demand.
    ChildProcess display;
    display.process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                   QStringLiteral("-screen"), QStringLiteral("0"),
                                                   QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                                   QStringLiteral("tcp")});
    QVERIFY2(display.process.waitForStarted(10000), qPrintable(display.process.errorString()));
    const QString displayNumber = display.firstLine();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(displayNumber).hasMatch(), display.printed().constData());
    QTemporaryDir runtime; // the desktop's runtime folder: the buses' sockets, for this user alone
    QVERIFY(runtime.isValid());
    const QString busConfig = runtime.filePath(QStringLiteral("bus.conf"));
    {
        QFile f(busConfig);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                               "<standard_session_servicedirs/><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                               "<allow own=\"*\"/></policy></busconfig>\n")
                    .arg(runtime.filePath(QStringLiteral("bus")))
                    .toUtf8());
    }
    QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    desktop.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    ChildProcess bus;
    bus.process.setProcessEnvironment(desktop);
    bus.process.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + busConfig,
                                                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY2(bus.process.waitForStarted(10000), qPrintable(bus.process.errorString()));
    const QString busAddress = bus.firstLine();
    QVERIFY2(busAddress.startsWith(QLatin1String("unix:")), bus.printed().constData());

    // The panel, as the demo starts it.
    desktop.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + displayNumber);
    desktop.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    desktop.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    desktop.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Sanitized, the panel's window system library (libxkbcommon-x11) hands
    // strndup a count past its string's end; the suite's strict string
    // checks read the whole count and call that an overflow of the library's.
    // And on a display the panel draws through Mesa's llvmpipe, which hands
    // libgcc's unwinder the frame tables of the code it compiles. The
    // unwinder sorts such tables when it first searches them, allocating
    // under its own lock; an allocation that records its stack with that
    // unwinder (fast_unwind_on_malloc=0) takes the lock again, so the render
    // thread waits on itself and the window on the render thread, silently,
    // before the first page. Frame pointers (the sanitized tree keeps them,
    // and the suite records stacks with them) record the stack without it;
    // said again here for a run under other options.
    if (const QString asan = desktop.value(QStringLiteral("ASAN_OPTIONS")); !asan.isEmpty())
        desktop.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + QStringLiteral(":strict_string_checks=0:fast_unwind_on_malloc=1"));
    PanelProcess panel;
    QVERIFY(QDir().mkpath(panelDir + "/data") && QDir().mkpath(panelDir + "/documents")
            && QDir().mkpath(panelDir + "/downloads"));
    QVERIFY2(panel.start(QStringLiteral(QUORVEL_APP_BINARY), panelProfile, panelDir + "/data", 300000, desktop),
             qPrintable(panel.process.errorString()));

    // The main board registers the panel once its registration page is open.
    {
        QByteArray failure;
        QVERIFY2(panel.registerWith(board,
                                    Json{{"cmd", "registerPanel"},
                                         {"to", QStringLiteral("%1:%2").arg(panelHost).arg(boardPort).toStdString()},
                                         {"uid", panelBoard.uid.toStdString()},
                                         {"pk", panelBoard.pk.toStdString()},
                                         {"qrCode", panelBoard.qrCode.toStdString()},
                                         {"deviceCode", 1}},
                                    panelDir + "/documents/tpConfig", failure),
                 failure.constData());
    }

    // The code, read off the panel's page: the pairing card, its twelve
    // digits in groups of four.
    const QRegularExpression grouped(QStringLiteral("^[0-9]{4} [0-9]{4} [0-9]{4}$"));
    QString shownCode;
    {
        ScreenReader reader(busAddress);
        QStringList seen;
        const auto readCode = [&] {
            seen = QStringList{QStringLiteral("bus ") + reader.address()};
            for (const ReadElement &e : reader.read()) {
                seen << e.name + QLatin1Char('|') + e.description;
                if (!e.name.isEmpty() && grouped.match(e.description).hasMatch())
                    shownCode = e.description;
            }
            return !shownCode.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(readCode, kWaitMs),
                 qPrintable(QStringLiteral("read: %1\n%2").arg(seen.join(QLatin1String(", ")),
                                                              QString::fromUtf8(panel.report()))));
    }

    // Unpaired, the panel is heard but not understood: not online.
    QTRY_VERIFY_WITH_TIMEOUT(findsHeard >= 1, kWaitMs);
    QVERIFY(!panelItem->isOnline);

    // The administrator's building page, the panel's tile tapped.
    session.auth().selectedBuildingId = kHome;
    RenderCheck rc;
    QVERIFY2(rc.render(QStringLiteral("building/BuildingPage.qml"), QSize(1280, 800), QStringLiteral("en")),
             qPrintable(rc.error()));
    const auto click = [](QQuickItem *item) {
        if (!item || !item->window())
            return false;
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, RenderCheck::sceneCenter(item).toPoint());
        return true;
    };
    QQuickItem *tile = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (tile = rc.find(QStringLiteral("itemView_item_%1").arg(kPanelItem))); },
                            kWaitMs));
    QVERIFY(click(tile));
    QQuickItem *field = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (field = RenderCheck::inNewestDialog(QStringLiteral("pairingCodeField"), true)); },
                            kWaitMs));
    rc.settle();
    QQuickItem *state = RenderCheck::inNewestDialog(QStringLiteral("pairingState"), true);
    QVERIFY(state);
    const auto stateText = [state] { return state->property("text").toString(); };
    QCOMPARE(stateText(), AppLocalizations::text("tpNotPaired", Language::en));

    // Typed as read, and paired.
    QVERIFY(click(field));
    QTRY_VERIFY(field->hasActiveFocus());
    for (const QChar ch : shownCode)
        QTest::keyClick(rc.window(), ch.toLatin1());
    QCOMPARE(field->property("text").toString(), shownCode);
    QVERIFY(click(RenderCheck::inNewestDialog(QStringLiteral("pairButton"), true)));
    QVERIFY(panelItem->paired());
    QCOMPARE(panelItem->panelKey(),
             tp_seal::pairingKey(panelBoard.pk, panelBoard.uid, tp_seal::normalizedCode(shownCode)));
    // Not yet confirmed: the panel has not spoken under the key (its finds
    // come seconds apart, and none has been read since the press).
    QVERIFY(!panelItem->pairingConfirmed());
    QCOMPARE(stateText(), AppLocalizations::text("tpWaitingForPanel", Language::en));
    QVERIFY(field->property("text").toString().isEmpty());

    // The panel's next find opens under the key: the card says so, and the
    // panel is answered, served and signs in with its building.
    QTRY_VERIFY2_WITH_TIMEOUT(stateText() == AppLocalizations::text("tpPaired", Language::en),
                              qPrintable(stateText() + QLatin1Char('\n') + QString::fromUtf8(panel.report())), kWaitMs);
    QVERIFY(panelItem->pairingConfirmed());
    QVERIFY(panelItem->isOnline);
    QCOMPARE(panelItem->ip, QHostAddress(panelHost));
    const QString panelDatabase = panelDir + "/downloads/tpDB";
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(panelDatabase).size() > 0, panel.report().constData(), kWaitMs);
    {
        QFile raw(panelDatabase);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> opened =
            tp_seal::openDatabase(session.touchPanels().sealCounters(), raw.readAll(), panelItem->panelKey(), false);
        QVERIFY2(opened, panel.report().constData());
        QVERIFY(panelItem->database);
        QCOMPARE(*opened, *panelItem->database);
    }
    const QString panelStore = panelDir + "/data/settings.json";
    QTRY_VERIFY2_WITH_TIMEOUT(readJsonFile(panelStore).contains("user"), panel.report().constData(), kWaitMs);
    QCOMPARE(readJsonFile(panelStore).value("isTP", std::string()), std::string("true"));
    QVERIFY2(panel.process.state() == QProcess::Running, panel.report().constData());
}

QTEST_MAIN(TestDemoPairing)
#include "tst_demo_pairing.moc"
