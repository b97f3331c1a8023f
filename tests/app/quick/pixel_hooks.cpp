// Stand-ins for the LED strip and stair light Qt Quick tests, reached from
// QML as `pixelFixture`: start() puts strip 57 (rgb, rows 1 and 2), strip 58
// (dim), stair 60 (rgb) and stair 61 (single) on a board emulator on
// loopback, the strip with one light program on the board; telegrams and
// program files travel over real UDP and the emulator's reports come back
// through the board router.

#include "classes/snackbar.h"
#include "models/item_type.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/emulated_home.h"
#include "support/shown_snackbars.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 9;
constexpr int kBoardId = 11;

const char *const kProgram =
    R"({"id":"10","item":57,"name":"Morning","repeat":false,"rc":-1,"delay":0,"endBr":0,"endColor":4278190080,"rows":[]})";

class PixelFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        tearDown();
        Json items = Json::array();
        for (auto [id, kind] : {std::pair{57, "pixel"}, std::pair{58, "pixel"}, std::pair{60, "stair"}, std::pair{61, "stair"}})
            items.push_back(Json{{"id", id}, {"kind", kind}, {"state", Json{{"st", 0}}}});
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoardId);
        if (!m_home->start(items, Json{{"/0:/Pixel_57/10", kProgram}})) {
            m_error = m_home->error();
            return false;
        }
        auto options = [](const char *text) { return json::parse(std::string(text)); };
        m_home->addItem(ItemTypes::Pixel, 57, 57,
                        options(R"({"type":"rgb","devices":[)"
                                R"({"id":1,"device_id":11,"pixel_start":0,"pixel_count":10,"is_backward":0},)"
                                R"({"id":2,"device_id":11,"pixel_start":10,"pixel_count":20,"is_backward":0}]})"),
                        QStringLiteral("Shelf strip"));
        m_home->addItem(ItemTypes::Pixel, 58, 58, options(R"({"type":"single"})"), QStringLiteral("Desk strip"));
        m_home->addItem(ItemTypes::STAIR, 60, 60,
                        options(R"({"type":"rgb","start_sensor_id":1,"end_sensor_id":2,"start_on":1,"stair_count":5})"),
                        QStringLiteral("Stairs"));
        m_home->addItem(ItemTypes::STAIR, 61, 61, options(R"({"type":"single"})"), QStringLiteral("Landing"));
        return m_home->link();
    }
    Q_INVOKABLE QString error() const { return m_error; }

    Q_INVOKABLE void tearDown()
    {
        m_home.reset();
        currentSession().snackbar().clearShown();
    }

    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }

    // The telegram packets that reached the emulator, in order.
    Q_INVOKABLE QStringList sent() { return m_home ? m_home->sentPackets() : QStringList(); }
    // The files the board stored, by path.
    Q_INVOKABLE QStringList stored()
    {
        QStringList list;
        if (m_home)
            for (const Json &line : m_home->log())
                if (line.value("action", "") == "stored")
                    list << QString::fromStdString(line.value("path", ""));
        return list;
    }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }

private:
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new PixelFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("pixelFixture"), fixture);
});

} // namespace

#include "pixel_hooks.moc"
