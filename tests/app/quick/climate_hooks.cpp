// Stand-ins for the climate view tests: a building (9) of the signed-in user
// with two thermostats (60 with a history log, 61), a thermostatic controller
// in mode "both" (62), a humidity reducer (63), a cooler (64) and a touch-key
// panel (65) whose keys switch the cooler and run scenes, on one board; every
// telegram caught instead of sent, board reports fed by the test, the
// administrator flag switched by the test. Reached from QML as `climateFixture`.

#include "models/building.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/kind_fixture.h"

#include <QCalendar>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 9;
constexpr int kBoard = 5;

class ClimateFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp(bool admin = true, int boardVersion = 40)
    {
        m_kinds.reset();
        m_kinds = std::make_unique<KindFixture>(kBuilding, kBoard);
        m_kinds->building->device_id = kBoard;
        m_kinds->board->version_id = boardVersion;
        TouchKeyType layout;
        layout.id = 3;
        layout.touch_key_group_id = 1;
        layout.key_1 = 1;  // the cooler
        layout.key_2 = 2;  // a scene
        layout.key_3 = 11; // pump
        layout.key_8 = 1;  // a light without target: a scene key
        m_kinds->user->touchKeyTypes.push_back(layout);
        auto hall = m_kinds->addItem(ItemTypes::Thermostat, 60, 1,
                                     *json::parse(std::string(R"({"type":"AM2301","has_temp":1,"has_humidity":1})")),
                                     QStringLiteral("Hall thermostat"));
        m_kinds->addItem(ItemTypes::Thermostat, 61, 2, std::nullopt, QStringLiteral("Cellar thermostat"));
        m_kinds->addItem(ItemTypes::THControl, 62, 3, *json::parse(std::string(R"({"type":"both","is_humidity":0})")),
                         QStringLiteral("Band controller"));
        m_kinds->addItem(ItemTypes::THControl, 63, 4,
                         *json::parse(std::string(R"({"type":"reducer","is_humidity":1})")),
                         QStringLiteral("Dryer"));
        m_kinds->addItem(ItemTypes::WAC, 64, 5, Json::object(), QStringLiteral("Roof cooler"));
        m_kinds->addItem(ItemTypes::TouchKeyToggle, 65, 6,
                         *json::parse(std::string(R"({"touch_key_type_id":3,"key_1_item_id":64})")),
                         QStringLiteral("Hall keys"));
        m_kinds->addItem(ItemTypes::TouchKeyToggle, 66, 7,
                         *json::parse(std::string(R"({"touch_key_type_id":3})")), QStringLiteral("Door keys"));
        m_kinds->building->isAdmin = admin;
        // Five rows an hour apart from 1402/7/5 9:03:00 local time; the filter keeps 1, 3 and 5.
        const QDate day(1402, 7, 5, QCalendar(QCalendar::System::Jalali));
        const qint64 start = QDateTime(day, QTime(9, 3, 0)).toSecsSinceEpoch();
        const double temps[] = {20.0, 20.5, 21.6, 21.9, 23.0};
        const double hums[] = {40, 41, 42, 43, 55};
        for (int i = 0; i < 5; ++i)
            hall->setLog(Json{{"id", 60}, {"t", start + i * 3600}, {"temp", temps[i]}, {"hum", hums[i]}});
    }
    // Thermostat 60's history becomes `count` rows an hour apart from
    // 1402/7/5 9:03:00, each a degree off the one before: all are kept.
    Q_INVOKABLE void setHistory(int count)
    {
        const std::shared_ptr<Item> hall = m_kinds->building->findItem(60);
        hall->logs.clear();
        const QDate day(1402, 7, 5, QCalendar(QCalendar::System::Jalali));
        const qint64 start = QDateTime(day, QTime(9, 3, 0)).toSecsSinceEpoch();
        for (int i = 0; i < count; ++i)
            hall->setLog(Json{{"id", 60}, {"t", start + i * 3600}, {"temp", 20.0 + i % 2}, {"hum", 40 + i % 3}});
    }
    Q_INVOKABLE void setAdmin(bool admin) { m_kinds->building->isAdmin = admin; }
    Q_INVOKABLE void setScenes(bool some)
    {
        m_kinds->building->scenarios.clear();
        if (some) {
            m_kinds->building->scenarios.push_back(Scenario::fromJson(*json::parse(std::string(R"({"id":"12","name":"Good night"})"))));
            m_kinds->building->scenarios.push_back(Scenario::fromJson(*json::parse(std::string(R"({"id":"14","name":"Away"})"))));
        }
    }
    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }
    Q_INVOKABLE QStringList sent() const
    {
        QStringList list;
        if (m_kinds)
            for (const std::string &p : m_kinds->sentPackets())
                list << QString::fromStdString(p);
        return list;
    }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }
    // What a rename the server agreed to does: the new name, then the
    // account kept.
    Q_INVOKABLE void rename(int itemId, const QString &name)
    {
        if (const std::shared_ptr<Item> item = m_kinds ? m_kinds->building->findItem(itemId) : nullptr) {
            item->setName(name);
            item->setTitle(name);
            currentSession().saveAccount();
        }
    }
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet.toStdString());
        if (const std::shared_ptr<Item> item = m_kinds ? m_kinds->building->findItem(itemId) : nullptr; item && j)
            item->onUpdateItem(*j);
    }
    // How many pixels of the item, as its window shows it now, lie within
    // `tolerance` of the colour on each channel.
    Q_INVOKABLE int colourPixels(QQuickItem *item, const QColor &colour, int tolerance = 24) const
    {
        if (!item || !item->window())
            return -1;
        const QImage window = item->window()->grabWindow();
        const qreal ratio = window.devicePixelRatio();
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QImage image = window.copy(QRectF(r.topLeft() * ratio, r.size() * ratio).toRect())
                                 .convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                    && std::abs(c.blue() - colour.blue()) <= tolerance)
                    ++count;
            }
        return count;
    }

private:
    std::unique_ptr<KindFixture> m_kinds;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ClimateFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("climateFixture"), fixture);
});

} // namespace

#include "climate_hooks.moc"
