// Stand-ins for the Qt Quick Tests of the drawer, the quick-access bar and
// the main menu: `drawerFixture` signs an account in as the test describes
// it (role, guest, touch panel, e-mail, messages, "showLogout", the server's
// version; or the demo account with its rights changed), stores it so that
// signing out has something to clear, and records the routes, the
// synchronisations and the profile calls instead of making them.

#include "quick_test_hooks.h"
#include "support/held_work.h"
#include "support/profile_calls_stand_in.h"

#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/auth.h"
#include "services/profile_service.h"
#include "services/session.h"
#include "support/account_stand_in.h"
#include "support/route_recorder.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include "support/test_session.h"

namespace {

class DrawerFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList routes MEMBER routes)
    Q_PROPERTY(int synchronizations MEMBER synchronizations)
    // "<path> <params JSON>" of each profile call.
    Q_PROPERTY(QStringList profileCalls MEMBER profileCalls)
    // The reply the profile calls get.
    Q_PROPERTY(QString profileReply MEMBER profileReply)

public:
    using QObject::QObject;
    QStringList routes;
    int synchronizations = 0;
    QStringList profileCalls;
    QString profileReply = QStringLiteral(R"({"msg":"ok"})");
    std::unique_ptr<RouteRecorder> m_routeRecorder;

    // A signed-in account without buildings, described by `o`: role ("agent"),
    // guest, touchPanel, email, emailVerified, messages (a count), showLogout
    // (a stored text; absent: not stored), serverVersion ("0.0.0").
    Q_INVOKABLE bool signIn(const QVariantMap &o)
    {
        prepare(o);
        auto user = std::make_shared<User>();
        user->id = 100;
        user->name = QStringLiteral("Sara");
        user->mobile = QStringLiteral("09121234567");
        user->role = o.value(QStringLiteral("role"), QStringLiteral("agent")).toString();
        user->guest = o.value(QStringLiteral("guest")).toBool();
        user->email = o.value(QStringLiteral("email")).toString();
        user->email_verified = o.value(QStringLiteral("emailVerified")).toInt();
        for (int i = 0; i < o.value(QStringLiteral("messages")).toInt(); ++i)
            user->messages.push_back(ServerMessage::fromJson(
                Json{{"id", i + 1}, {"text", "Hello"}, {"message_type", "info"}, {"image", ""}, {"hide", false}, {"param_1", ""}, {"param_2", ""}}));
        currentSession().auth().setUser(user);
        return currentSession().auth().save();
    }

    // The demo account, building `buildingId` selected, with its rights
    // changed by `o`: role, admin (the building's administrator), scene (the
    // user's scene flag in the building), drop (kinds whose items are removed:
    // "music", "power", "thermostat", "remotes", "security"), touchPanel with
    // tpScenario ("Enable", "ReadOnly", "Disable"), tpSettings, tpSecurity.
    Q_INVOKABLE bool signInDemo(int buildingId, const QVariantMap &o)
    {
        prepare(o);
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<Json> j = json::parse(file.readAll().toStdString());
        if (!j)
            return false;
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
        m_held = std::make_unique<HeldWork>(); // never run
        // A dialog's cloud call (the remote list asks for a newer library)
        // goes to a closed loopback port, never to a name that must be looked up.
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
        std::shared_ptr<User> user = User::fromJson(*j);
        if (o.contains(QStringLiteral("role")))
            user->role = o.value(QStringLiteral("role")).toString();
        if (o.value(QStringLiteral("touchPanel")).toBool()) {
            TouchPanelConfig c;
            const QString access = o.value(QStringLiteral("tpScenario"), QStringLiteral("Disable")).toString();
            c.scenario = access == QLatin1String("Enable")     ? TouchPanelScenarioAccess::Enable
                         : access == QLatin1String("ReadOnly") ? TouchPanelScenarioAccess::ReadOnly
                                                               : TouchPanelScenarioAccess::Disable;
            c.settings = o.value(QStringLiteral("tpSettings")).toBool();
            c.security = o.value(QStringLiteral("tpSecurity")).toBool();
            user->tpConfig = c;
        }
        const QStringList drop = o.value(QStringLiteral("drop")).toStringList();
        for (const auto &b : user->buildings) {
            if (!b || b->id != buildingId)
                continue;
            if (o.contains(QStringLiteral("admin")))
                b->isAdmin = o.value(QStringLiteral("admin")).toBool();
            if (o.contains(QStringLiteral("scene")))
                for (const auto &u : b->users)
                    if (u && u->id == user->id)
                        u->scene = o.value(QStringLiteral("scene")).toInt();
            auto dropped = [&drop](const std::shared_ptr<Item> &item) {
                if (!item || !item->kind())
                    return false;
                switch (*item->kind()) {
                case ItemTypes::MUSIC_PLAYER: return drop.contains(QStringLiteral("music"));
                case ItemTypes::POWER: return drop.contains(QStringLiteral("power"));
                case ItemTypes::Thermostat: return drop.contains(QStringLiteral("thermostat"));
                case ItemTypes::UniversalIRRemote:
                case ItemTypes::UniversalRFRemote: return drop.contains(QStringLiteral("remotes"));
                case ItemTypes::Security: return drop.contains(QStringLiteral("security"));
                default: return false;
                }
            };
            b->items.erase(std::remove_if(b->items.begin(), b->items.end(), dropped), b->items.end());
        }
        currentSession().auth().setUser(user);
        currentSession().auth().selectedBuildingId = buildingId;
        return true;
    }

    // The long press of buttons, shortened so a test holds for a moment only.
    Q_INVOKABLE void setPressAndHoldInterval(int ms)
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(ms);
    }

    Q_INVOKABLE bool storeHasUser() const { return currentSession().store().containsKey(QStringLiteral("user")); }
    Q_INVOKABLE bool signedIn() const { return currentSession().auth().user() != nullptr; }
    Q_INVOKABLE QString accountName() const
    {
        const auto &me = currentSession().auth().user();
        return me ? me->name : QString();
    }

    Q_INVOKABLE void tearDown()
    {
        Auth &auth = currentSession().auth();
        m_routeRecorder.reset();
        auth.useStandIn(nullptr);
        auth.isTP = false;
        auth.tpSynced = true;
        auth.reset();
        currentSession().setProfileCalls(nullptr);
        currentSession().links().setSink({});
        m_held.reset();
        currentSession().statics().setServerVersion(AppVersion(QStringLiteral("0.0.0")));
        StorageManager &store = currentSession().store();
        for (const char *key : {"user", "mobile", "showLogout"})
            store.remove(QString::fromLatin1(key));
    }

private:
    void prepare(const QVariantMap &o)
    {
        tearDown();
        routes.clear();
        synchronizations = 0;
        profileCalls.clear();
        profileReply = QStringLiteral(R"({"msg":"ok"})");
        Auth &auth = currentSession().auth();
        m_routeRecorder = std::make_unique<RouteRecorder>(routes, auth);
        auth.useStandIn(takesSync([this](std::function<void()>) { ++synchronizations; }));
        // Signing out stops nothing real here: the transports are never wired.
        auth.isTP = o.value(QStringLiteral("touchPanel")).toBool();
        if (o.contains(QStringLiteral("showLogout")))
            currentSession().store().writeString(QStringLiteral("showLogout"), o.value(QStringLiteral("showLogout")).toString());
        currentSession().statics().setServerVersion(AppVersion(o.value(QStringLiteral("serverVersion"), QStringLiteral("0.0.0")).toString()));
        currentSession().setProfileCalls(std::make_unique<ProfileCallsStandIn>([this](Urls url, const Json &params, std::function<void(const QString &)> reply) {
            profileCalls << urls::path(url) + QLatin1Char(' ') + QString::fromStdString(json::dump(params));
            reply(profileReply);
        }));
    }
    std::unique_ptr<HeldWork> m_held;
};

[[maybe_unused]] const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("drawerFixture"), new DrawerFixture(engine));
});

} // namespace

#include "drawer_hooks.moc"
