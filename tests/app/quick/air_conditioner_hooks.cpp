// Stand-ins for the air-conditioner view tests: building 12 of the signed-in
// user with one infrared transmitter (70) and two air-conditioner remotes in
// its library, one learned by hand ("3100001": power, 17 temperature codes,
// extra buttons 1 and 3, raw, button 3 long enough to go up as a file) and
// one from the code database ("3100002": cool 18, 20
// and 24, heat 20, swing on at 20, an off code). Every telegram is caught
// instead of sent; board reports are fed by the test; library uploads go to
// a closed loopback port. The user can be made a guest and the long-press
// time shortened. Reached from QML as `acFixture`.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/item.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/caught_files.h"
#include "support/kind_fixture.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QStyleHints>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>
#include "support/test_session.h"

namespace {

constexpr int kAcBuilding = 12;
constexpr int kAcTransmitter = 70;

class AirConditionerFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp()
    {
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
        m_kinds.reset();
        m_kinds = std::make_unique<KindFixture>(kAcBuilding, 6);
        m_kinds->addItem(ItemTypes::UniversalIRRemote, kAcTransmitter, 1, std::nullopt, QStringLiteral("Hall IR"));

        URRemote learned = URRemote::create(kAcBuilding, kAcTransmitter, QStringLiteral("Bedroom AC"));
        learned.id = QStringLiteral("3100001");
        learned.viewType = urremote::kAirConditionerView;
        learned.ac = true;
        learned.freq = 38000;
        learned.isRaw = true;
        ACCode c;
        c.mode = 1;
        c.power = {{1}, {2}};
        for (int i = 0; i < 17; ++i)
            c.temp.push_back({100 + i});
        c.buttons.push_back({1, 4, 2, 25, {51}});
        c.buttons.push_back({3, 2, 1, 20, std::vector<int>(150, 53)});
        learned.code = c;

        URRemote database = URRemote::create(kAcBuilding, kAcTransmitter, QStringLiteral("Hall AC"));
        database.id = QStringLiteral("3100002");
        database.viewType = urremote::kAirConditionerView;
        database.ac = true;
        int code = 1;
        for (const char *name : {"f_c_a_18", "f_c_a_20", "f_c_a_24", "f_h_a_20", "t_c_a_20", "Power"})
            database.acButtons.push_back(Json{{"name", name}, {"data", std::to_string(code++) + ", 9"}});
        m_kinds->building->remotes.remotes = std::vector<Json>{learned.toJson(), database.toJson()};
    }
    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kAcBuilding, id); }
    Q_INVOKABLE QVariantMap remote(const QString &id) const
    {
        return {{"id", id}, {"name", id}, {"viewType", urremote::kAirConditionerView},
                {"picture", urremote::iconImage(urremote::kAirConditionerView)}, {"buildingId", kAcBuilding}};
    }
    // The AC codes sent, as "data[0]/mode/fan/temp/st/swing" (learn and state requests left out).
    Q_INVOKABLE QStringList codes() const { return m_kinds ? m_kinds->sentAcCodes() : QStringList(); }
    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }
    Q_INVOKABLE void report(const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet.toStdString());
        if (const std::shared_ptr<Item> t = m_kinds ? m_kinds->building->findItem(kAcTransmitter) : nullptr; t && j)
            t->onUpdateItem(*j);
    }
    // The extra buttons of a library remote: [[id, mode, fan, temp, data[0]]].
    Q_INVOKABLE QVariantList buttons(const QString &id) const
    {
        QVariantList out;
        for (const Json &r : *m_kinds->building->remotes.remotes) {
            const URRemote remote = URRemote::fromJson(r);
            if (remote.id != id || !remote.code)
                continue;
            for (const ACButton &b : remote.code->buttons)
                out.push_back(QVariantList{b.id, b.mode, b.fan, b.temp, b.data.empty() ? -1 : b.data[0]});
        }
        return out;
    }
    // Long raw codes go up as files; held until finishUploads() ends them.
    Q_INVOKABLE void holdUploads()
    {
        currentSession().setBoardFiles(std::make_unique<CaughtFiles>(nullptr, &m_uploads));
    }
    Q_INVOKABLE int finishUploads()
    {
        auto uploads = std::move(m_uploads);
        m_uploads.clear();
        for (auto &done : uploads)
            if (done)
                done(true);
        return int(uploads.size());
    }
    // A short hold in place of the platform's, so a long press takes no long.
    Q_INVOKABLE void setPressAndHoldInterval(int ms)
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(ms);
    }
    Q_INVOKABLE void setGuest(bool guest) { m_kinds->user->guest = guest; }
    Q_INVOKABLE void tearDown()
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(-1); // the platform's again
        currentSession().setBoardFiles(std::make_unique<FtpBoardFiles>());
        m_uploads.clear();
        m_kinds.reset();
    }

private:
    std::unique_ptr<KindFixture> m_kinds;
    std::vector<std::function<void(bool)>> m_uploads;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new AirConditionerFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("acFixture"), fixture);
});

} // namespace

#include "air_conditioner_hooks.moc"
