// For the find-board dialog's Qt Quick Tests, reached from QML as
// `findBoardFixture`: an account whose building 7 owns board kMainUid, and
//  - signIn(): the transports replaced by a sink, so a test hands the dialog
//    the search answers it wants (answer(json));
//  - startBoards(): the same account with its board on a board emulator on
//    loopback, next to a board nobody has taken on the access-point
//    stand-in; the search and the Wi-Fi connect travel over real UDP.
// The browser is a recorder (openedLinks()); snackbars are read back.

#include "quick_test_hooks.h"

#include "core/models/communications/link_fixture.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "support/board_emulator_process.h"
#include "support/fake_desktop.h"
#include "support/shown_snackbars.h"
#include "support/test_session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

const QString kFreeUid = QStringLiteral("c0ffee0123456789abcdef01");

class FindBoardFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ownUid READ ownUid CONSTANT)
    Q_PROPERTY(QString freeUid READ freeUid CONSTANT)
public:
    using QObject::QObject;
    ~FindBoardFixture() override { tearDown(); }

    QString ownUid() const { return link_fixture::kMainUid; }
    QString freeUid() const { return kFreeUid; }

    Q_INVOKABLE void signIn()
    {
        tearDown();
        account();
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    }

    // False (see error()) when the emulator did not start or the link could not bind.
    Q_INVOKABLE bool startBoards()
    {
        using namespace link_fixture;
        tearDown();
        const Json own{{"uid", kMainUid.toStdString()}, {"id", 11}, {"host", "127.0.0.1"}, {"main", true},
                       {"buildingId", 7}, {"items", Json::array()}};
        const Json free{{"uid", kFreeUid.toStdString()}, {"id", 31}, {"host", kAccessPoint.toStdString()},
                        {"buildingId", 0}, {"qrCode", "QV7F3A"}, {"items", Json::array()}};
        m_emulator = std::make_unique<BoardEmulatorProcess>();
        if (!m_emulator->start(Json{{"boards", Json::array({own, free})}},
                               {QStringLiteral("--group"), kMulticast, QStringLiteral("--group"), kBroadcast})) {
            m_error = m_emulator->errorString();
            return false;
        }
        configureLoopback(m_emulator->port());
        account()->setIp(m_emulator->address());
        currentSession().links().setSink({});
        currentSession().links().localUDP().stopListening();
        currentSession().links().localUDP().startListening();
        if (!currentSession().links().localUDP().isBound()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        return true;
    }

    Q_INVOKABLE void tearDown()
    {
        if (m_emulator) {
            currentSession().links().stopListening();
            currentSession().settings().reset();
            m_emulator.reset();
        }
        if (m_home.main)
            m_home.main->timerDisconnectStop();
        if (m_desktop)
            currentSession().setDesktop(nullptr);
        m_desktop = nullptr;
        currentSession().links().setSink({});
        currentSession().auth().setUser(nullptr);
        currentSession().snackbar().clearShown();
        m_home = {};
    }

    Q_INVOKABLE QString error() const { return m_error; }
    // A search answer as the local link hands it on.
    Q_INVOKABLE void answer(const QString &reply)
    {
        const std::optional<Json> j = json::parse(reply.toStdString());
        currentSession().replies().authenticationManagement->handleSearchBoardCommand(j.value_or(Json()));
    }
    Q_INVOKABLE QStringList openedLinks() const
    {
        QStringList list;
        if (m_desktop)
            for (const QUrl &u : m_desktop->urls)
                list << u.toString();
        return list;
    }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }
    // The Wi-Fi connects that reached the emulator: "address clear|enciphered body".
    Q_INVOKABLE QStringList connects() const
    {
        QStringList list;
        if (m_emulator)
            for (const Json &f : link_fixture::framesOf(*m_emulator, "in", "COMM_SYS_WIFI_CONNECT"))
                list << QString::fromStdString(f.value("local", "") + (f.value("encrypted", true) ? " enciphered " : " clear ")
                                               + json::dump(f.value("body", Json())));
        return list;
    }

private:
    std::shared_ptr<KnxDevice> account()
    {
        m_home = link_fixture::signIn();
        auto desktop = std::make_unique<FakeDesktop>();
        m_desktop = desktop.get();
        currentSession().setDesktop(std::move(desktop));
        return m_home.main;
    }

    link_fixture::Home m_home;
    std::unique_ptr<BoardEmulatorProcess> m_emulator;
    FakeDesktop *m_desktop = nullptr;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("findBoardFixture"), new FindBoardFixture(engine));
});

} // namespace

#include "find_board_hooks.moc"
