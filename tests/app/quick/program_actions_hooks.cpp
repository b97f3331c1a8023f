// Stand-ins for the action dialogs' Qt Quick tests, reached from QML as
// `actionsFixture`: a building of the signed-in user with two regions (a
// lamp and a blind in the first, a lamp in the second), a music player and
// an infrared transmitter with a library remote whose Power key holds a
// code and whose Mute key has none. Telegrams are caught instead of sent.

#include "models/building.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "quick_test_hooks.h"
#include "support/kind_fixture.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

constexpr int kActionsBuilding = 8;

class ActionsFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp()
    {
        tearDown();
        m_kinds = std::make_unique<KindFixture>(kActionsBuilding);
        Building &b = *m_kinds->building;
        b.device_id = m_kinds->board->id;
        const char *names[] = {"Living room", "Kitchen"};
        for (int r : {1, 2}) {
            auto region = std::make_shared<Region>();
            region->id = r;
            region->name = QString::fromLatin1(names[r - 1]);
            region->allowed = true;
            b.regions.push_back(region);
        }
        m_kinds->addItem(ItemTypes::SW_LIGHT, 11, 1, std::nullopt, QStringLiteral("Ceiling lamp"), 1);
        m_kinds->addItem(ItemTypes::Curtain, 13, 3, std::nullopt, QStringLiteral("Blind"), 1);
        m_kinds->addItem(ItemTypes::SW_LIGHT, 12, 2, std::nullopt, QStringLiteral("Kitchen lamp"), 2);
        m_kinds->addItem(ItemTypes::MUSIC_PLAYER, 50, 1, std::nullopt, QStringLiteral("Zone"), 1);
        m_kinds->addItem(ItemTypes::UniversalIRRemote, 60, 4, std::nullopt, QStringLiteral("IR"), 1);
        Json tv = Json::parse(R"({"id":"9001","itemId":60,"viewType":1,"typeName":"","brand":"","brandId":0,
            "frameId":0,"frameName":"","name":"Living TV","regionId":1,"buildingId":8,"freq":38000,"version":0,
            "learn":false,"loaded":false,"bits":32,"hasFooter":true,"header":[9000,4500],"one":[560,1690],
            "zero":[560,560],"footer":[560],"type":"IR","ac":false,"isRaw":false,"deepLearn":true,"acButtons":[],
            "code":{"power":[],"temp":[],"buttons":[],"mode":0,"fan":0},"rows":[
            {"align":"center","layouts":[
              {"id":"1","type":"Power","flex":4,"buttonText":"",
               "keys":[{"id":501,"layId":0,"v":2,"tag":"Power","data":[32,223,16,239]}]},
              {"id":"2","type":"Mute","flex":4,"buttonText":"",
               "keys":[{"id":502,"layId":0,"v":0,"tag":"Mute","data":[]}]}]}]})");
        Json ac = tv;
        ac["id"] = "9002";
        ac["name"] = "Bedroom AC";
        ac["viewType"] = 9;
        ac["ac"] = true;
        b.remotes.remotes = std::vector<Json>{tv, ac};
        b.remotes.version = 1;
    }
    Q_INVOKABLE void tearDown() { m_kinds.reset(); }
    Q_INVOKABLE int buildingId() const { return kActionsBuilding; }
    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }

    ~ActionsFixture() override { tearDown(); }

private:
    std::unique_ptr<KindFixture> m_kinds;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ActionsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("actionsFixture"), fixture);
});

} // namespace

#include "program_actions_hooks.moc"
