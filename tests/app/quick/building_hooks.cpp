// Stand-ins for the building page's Qt Quick Tests: `BuildingTestHooks`
// signs the account fixture in, records what would go to the boards instead
// of sending it, and plays a board's state report into the model.

#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/held_work.h"

#include "constants/json.h"
#include "models/building.h"
#include "models/communications/command_types.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"

#include <QFile>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include "support/test_session.h"

namespace {

class BuildingTestHooks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Signs the fixture account in and selects a building for "/building".
    Q_INVOKABLE bool signInFixture(int buildingId)
    {
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<Json> j = json::parse(file.readAll().toStdString());
        if (!j)
            return false;
        m_sent.clear();
        currentSession().links().setSink(
            [this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
                m_sent.push_back(commandTypeName(c.commandType()) + QStringLiteral(" ")
                                 + QString::fromStdString(json::dump(c.toJson())));
            });
        // The stores' delayed server checks never run in these tests.
        m_held = std::make_unique<HeldWork>();
        currentSession().auth().setUser(User::fromJson(*j));
        currentSession().auth().selectedBuildingId = buildingId;
        return true;
    }

    Q_INVOKABLE void signOut()
    {
        currentSession().links().setSink({});
        m_held.reset();
        currentSession().auth().reset();
    }

    Q_INVOKABLE int sentCount() const { return int(m_sent.size()); }
    // "<command name> <json>" of each recorded command.
    Q_INVOKABLE QStringList sent() const { return m_sent; }

    // The main board reports item states, as its router hands them on.
    Q_INVOKABLE bool report(int buildingId, int itemId, int st)
    {
        const auto &user = currentSession().auth().user();
        if (!user)
            return false;
        for (const auto &b : user->buildings) {
            if (b && b->id == buildingId && b->getDevice()) {
                const Json packets{{"packets", Json::array({Json{{"id", itemId}, {"st", st}}})}};
                b->getDevice()->updateItems(QString::fromStdString(json::dump(packets)));
                return true;
            }
        }
        return false;
    }

    // The main board answers on the local network but is not linked to a
    // modem, and the signed-in user administers the building: the page offers
    // the modem button. The board's record id, 0 without a main board.
    Q_INVOKABLE int unlinkMainBoard(int buildingId)
    {
        const auto &user = currentSession().auth().user();
        if (!user)
            return 0;
        for (const auto &b : user->buildings) {
            if (b && b->id == buildingId && b->getDevice()) {
                b->isAdmin = true;
                b->getDevice()->isLinked = false;
                b->getDevice()->setNetworkConnected(true);
                return b->getDevice()->id;
            }
        }
        return 0;
    }

private:
    QStringList m_sent;
    // The stores' delayed server checks, held and never run.
    std::unique_ptr<HeldWork> m_held;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("BuildingTestHooks"),
                                              new BuildingTestHooks(engine));
});

} // namespace

#include "building_hooks.moc"
