// Stand-ins for the program list, editor and selector Qt Quick tests,
// reached from QML as `programFixture`: start() puts a building on a board
// emulator on loopback, with the programs given (each also as its file) and,
// by `items`, no items ("empty"), one item of every kind a program can name
// ("full"), or those items in a region the user may not open ("closed").
// Telegrams, commands and program files travel over real UDP.

#include "models/building.h"
#include "models/item_type.h"
#include "models/region.h"
#include "models/scenario/smart_scenario.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/emulated_home.h"
#include "support/shown_snackbars.h"
#include "support/steered_clock.h"
#include "support/test_session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kBuilding = 9;
constexpr int kBoardId = 11;

class ProgramFixture : public QObject
{
    Q_OBJECT
public:
    // `programs`: the board's program list as JSON text (entries with "active").
    Q_INVOKABLE bool start(const QString &items, const QString &programs)
    {
        const bool refuse = std::exchange(m_refuseWrites, false);
        tearDown();
        currentSession().snackbar().clearShown();
        const std::optional<Json> list = json::parse(programs.isEmpty() ? QStringLiteral("[]") : programs);
        if (!list || !list->is_array()) {
            m_error = QStringLiteral("the programs are no list");
            return false;
        }
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoardId);
        Json board{{"programs", *list}};
        if (refuse)
            board["fullFolders"] = Json::array({"/0:/SmartScenes"});
        if (!m_home->start(Json::array(), Json::object(), board)) {
            m_error = m_home->error();
            return false;
        }
        const std::shared_ptr<Building> &b = m_home->building();
        auto region = std::make_shared<Region>();
        region->id = 1;
        region->name = QStringLiteral("Hall");
        b->regions.push_back(region);
        if (items != QLatin1String("empty")) {
            const std::pair<ItemTypes, const char *> kinds[] = {
                {ItemTypes::SW_LIGHT, nullptr},
                {ItemTypes::KEY, nullptr},
                {ItemTypes::Input, nullptr},
                {ItemTypes::PIR_SENSOR, nullptr},
                {ItemTypes::Security, nullptr},
                {ItemTypes::GSM_Module, nullptr},
                {ItemTypes::MUSIC_PLAYER, nullptr},
                {ItemTypes::UniversalIRRemote, nullptr},
                {ItemTypes::Thermostat, R"({"has_temp":1,"has_humidity":0})"},
                {ItemTypes::LuxMeter, nullptr},
                {ItemTypes::MultiMeter, nullptr},
                {ItemTypes::FIRE_DETECTOR, nullptr},
            };
            int id = 100;
            for (const auto &[kind, options] : kinds) {
                ++id;
                m_home->addItem(kind, id, id,
                                options ? json::parse(std::string(options)) : std::optional<Json>(Json::object()),
                                QStringLiteral("Item %1").arg(id));
            }
            b->scenarios.push_back(Scenario::fromJson(Json{{"id", "1"}, {"name", "Evening"}}));
        }
        if (!m_home->link())
            return false;
        // Signing in grants the regions by the account's rights; the test
        // then decides.
        region->allowed = items != QLatin1String("closed");
        return true;
    }
    Q_INVOKABLE QString error() const { return m_error; }
    // The board loses the next frame of `type` it sends ("out") or receives
    // ("in"); false before start().
    Q_INVOKABLE bool loseOnce(const QString &dir, const QString &type)
    {
        return m_home && m_home->control(Json{{"cmd", "drop"},
                                              {"rule", Json{{"dir", dir.toStdString()},
                                                            {"type", type.toStdString()},
                                                            {"times", 1}}}});
    }
    // How many frames of `type` the board lost so far.
    Q_INVOKABLE int lost(const QString &type)
    {
        int n = 0;
        if (m_home)
            for (const Json &line : m_home->log())
                if (line.value("event", "") == "frame" && line.value("dropped", false) &&
                    line.value("type", "") == type.toStdString())
                    ++n;
        return n;
    }
    // The next start()'s board refuses every program file written to it.
    Q_INVOKABLE void refuseWrites() { m_refuseWrites = true; }
    Q_INVOKABLE void tearDown()
    {
        SteeredClock::of(currentSession()).hold(SteeredClock::Hold::None);
        m_home.reset();
    }
    // The programs' own messages (signing in may add its own).
    Q_INVOKABLE QStringList snackbars() const
    {
        QStringList out;
        for (const QString &line : shownSnackbars())
            if (!line.startsWith(QLatin1String("Error|")))
                out << line;
        return out;
    }
    Q_INVOKABLE int buildingId() const { return kBuilding; }

    // The bodies of the commands of `type` that reached the board, in order.
    Q_INVOKABLE QStringList received(const QString &type)
    {
        QStringList list;
        if (m_home)
            for (const Json &line : m_home->log())
                if (line.value("event", "") == "frame" && line.value("dir", "") == "in" &&
                    line.value("type", "") == type.toStdString())
                    list << QString::fromStdString(json::dump(line.value("body", Json::object())));
        return list;
    }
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
    // The program ids of the building's list as the client holds it.
    Q_INVOKABLE QStringList programIds() const
    {
        QStringList ids;
        if (m_home)
            for (const auto &p : m_home->building()->smartScenarios)
                if (p)
                    ids << p->id;
        return ids;
    }

    // Holds the delayed work armed with `delayMs` until runDue().
    Q_INVOKABLE void holdDelay(int delayMs)
    {
        SteeredClock::of(currentSession()).hold(SteeredClock::Hold::All, {delayMs});
    }
    Q_INVOKABLE int waiting(int delayMs) const { return SteeredClock::of(currentSession()).count(delayMs); }
    Q_INVOKABLE void runDue(int delayMs) { SteeredClock::of(currentSession()).runDue(delayMs); }

    ~ProgramFixture() override { tearDown(); }

private:
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
    bool m_refuseWrites = false;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ProgramFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("programFixture"), fixture);
});

} // namespace

#include "programs_hooks.moc"
