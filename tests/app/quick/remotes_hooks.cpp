// Stand-ins for the remote views' tests: a building of the signed-in user with
// an infrared transmitter (30), a radio one (31) and a remote library (a TV
// remote on 30 whose keys partly hold codes, a gate remote on 31), every
// telegram caught instead of sent, the other commands' types noted with the
// link they were forced to, and delayed work (the send progress) held until
// the test runs it. Reached from QML as `remotesFixture`.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/command_types.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/held_work.h"
#include "support/kind_fixture.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <QStyleHints>

#include <algorithm>
#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kRemotesBuilding = 7;

Json remotesFixtureKey(int id, const char *tag, Json data = Json::array())
{
    return Json{{"id", id}, {"layId", 0}, {"v", data.empty() ? 0 : 1}, {"tag", tag}, {"data", std::move(data)}};
}

Json remotesFixtureLayout(const char *type, int flex, Json keys)
{
    return Json{{"id", "110000"}, {"type", type}, {"keys", std::move(keys)}, {"flex", flex}, {"buttonText", ""}};
}

Json remotesFixtureRemote(const char *id, int itemId, int viewType, const char *name, const char *type, bool raw,
                          Json rows)
{
    Json r = Json::parse(R"({"id":"","itemId":0,"viewType":1,"typeName":"","brand":"","brandId":0,"frameId":0,
        "frameName":"","name":"","regionId":1,"buildingId":7,"freq":38000,"version":0,"learn":false,
        "loaded":false,"bits":32,"hasFooter":true,"header":[9000,4500],"one":[560,1690],"zero":[560,560],
        "footer":[560],"type":"IR","ac":false,"isRaw":false,"deepLearn":true,"acButtons":[],
        "code":{"power":[],"temp":[],"buttons":[],"mode":0,"fan":0},"rows":[]})");
    r["id"] = id;
    r["itemId"] = itemId;
    r["viewType"] = viewType;
    r["name"] = name;
    r["type"] = type;
    r["isRaw"] = raw;
    r["rows"] = std::move(rows);
    return r;
}

class RemotesFixture : public QObject
{
    Q_OBJECT
public:
    // Transmitters 30 (infrared, "Living IR") and 31 (radio, "Gate RF"); the
    // library at version 1: "3100001" Living TV on 30 (Power and Volume up
    // hold codes, Volume down and the digits none), "3100002" Garage gate on 31.
    Q_INVOKABLE void setUp()
    {
        tearDown();
        m_kinds = std::make_unique<KindFixture>(kRemotesBuilding);
        m_kinds->building->device_id = m_kinds->board->id;
        m_kinds->addItem(ItemTypes::UniversalIRRemote, 30, 1, std::nullopt, QStringLiteral("Living IR"));
        m_kinds->addItem(ItemTypes::UniversalRFRemote, 31, 2, std::nullopt, QStringLiteral("Gate RF"));
        const Json digits = [] {
            Json keys = Json::array();
            const char *tags[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
            for (int i = 0; i < 10; ++i)
                keys.push_back(remotesFixtureKey(3100120 + i, tags[i], i == 5 ? Json::array({0x20, 0xDF, 0x50, 0xAF})
                                                                               : Json::array()));
            return keys;
        }();
        const Json tv = remotesFixtureRemote(
            "3100001", 30, 1, "Living TV", "IR", false,
            Json::array({Json{{"align", "spaceBetween"},
                              {"layouts", Json::array({remotesFixtureLayout(
                                              "Power", 2,
                                              Json::array({remotesFixtureKey(3100101, "Power",
                                                                             Json::array({0x20, 0xDF, 0x10, 0xEF}))}))})}},
                         Json{{"align", "center"},
                              {"layouts", Json::array({remotesFixtureLayout(
                                              "Volume", 3,
                                              Json::array({remotesFixtureKey(3100103, "VolumeUp",
                                                                             Json::array({0x20, 0xDF, 0x40, 0xBF})),
                                                           remotesFixtureKey(3100104, "VolumeDown")}))})}},
                         Json{{"align", "center"},
                              {"layouts", Json::array({remotesFixtureLayout("Keypad", 10, digits)})}}}));
        Json gateCode = Json::array();
        for (int i = 0; i < 120; ++i)
            gateCode.push_back(350 + 10 * (i % 7));
        const Json gate = remotesFixtureRemote(
            "3100002", 31, 19, "Garage gate", "RF", true,
            Json::array({Json{{"align", "center"},
                              {"layouts", Json::array({remotesFixtureLayout(
                                              "OpenCloseWithPause", 12,
                                              Json::array({remotesFixtureKey(3100201, "Open", gateCode),
                                                           remotesFixtureKey(3100202, "Pause"),
                                                           remotesFixtureKey(3100203, "Close")}))})}}}));
        m_kinds->building->remotes.remotes = std::vector<Json>{tv, gate};
        m_kinds->building->remotes.version = 1;
        // Note every command's type and forced link, then hand it to the
        // fixture's own recorder of telegrams.
        const CommunicationManager::Sink inner = currentSession().links().sink();
        currentSession().links().setSink(
            [this, inner](const Command &c, KnxDevice *board, std::optional<ConnectionMode> forced) {
                m_commands << QStringLiteral("%1 %2 %3")
                                  .arg(commandTypeName(c.commandType()))
                                  .arg(board ? board->id : 0)
                                  .arg(forced == ConnectionMode::Local ? QStringLiteral("local")
                                                                       : QStringLiteral("any"));
                if (inner)
                    inner(c, board, forced);
            });
        // The transmitter's progress steps are its own: held as well.
        m_held = std::make_unique<HeldWork>(HeldWork::Reach::All);
        // The library's server check and uploads go to a closed loopback
        // port: they fail and leave the library as it is.
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
    }
    Q_INVOKABLE void tearDown()
    {
        m_held.reset();
        m_kinds.reset();
        m_commands.clear();
    }

    Q_INVOKABLE ItemObject *item(int id)
    {
        return ViewParts::of(currentSession()).items().forItem(kRemotesBuilding, id);
    }
    Q_INVOKABLE int buildingId() const { return kRemotesBuilding; }
    Q_INVOKABLE void setPressAndHoldInterval(int ms)
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(ms);
    }
    Q_INVOKABLE void setGuest(bool guest) { m_kinds->user->guest = guest; }
    // Only the infrared transmitter stays.
    Q_INVOKABLE void dropRadioTransmitter()
    {
        auto &items = m_kinds->building->items;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const std::shared_ptr<Item> &i) { return i && i->id == 31; }),
                    items.end());
    }

    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }
    Q_INVOKABLE void clearSent()
    {
        m_kinds->clearSent();
        m_commands.clear();
    }
    // "<command type> <board id> <local|any>" of every command, in order.
    Q_INVOKABLE QStringList commands() const { return m_commands; }
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        if (m_kinds)
            m_kinds->report(itemId, packet);
    }

    // A newer library arrived: a remote added to transmitter 30.
    Q_INVOKABLE void libraryArrives(int version, const QString &remoteId, const QString &name)
    {
        auto &library = *m_kinds->building->remotes.remotes;
        library.push_back(remotesFixtureRemote(remoteId.toUtf8().constData(), 30, 3, name.toUtf8().constData(), "IR",
                                               false, Json::array()));
        m_kinds->building->remotes.version = version;
    }
    Q_INVOKABLE QStringList remoteIds() const
    {
        QStringList ids;
        if (m_kinds && m_kinds->building->remotes.remotes)
            for (const Json &r : *m_kinds->building->remotes.remotes)
                ids << QString::fromStdString(r.value("id", std::string()));
        return ids;
    }

    Q_INVOKABLE QVariantList armed() const { return m_held ? m_held->delays() : QVariantList(); }
    Q_INVOKABLE void runDue(int delayMs)
    {
        if (m_held)
            m_held->runDue(delayMs);
    }

private:
    std::unique_ptr<KindFixture> m_kinds;
    std::unique_ptr<HeldWork> m_held;
    QStringList m_commands;
};

const bool remotesRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new RemotesFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("remotesFixture"), fixture);
});

} // namespace

#include "remotes_hooks.moc"
