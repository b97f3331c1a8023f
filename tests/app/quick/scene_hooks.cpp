// For the scene views' Qt Quick Tests, reached from QML as `SceneTestHooks`:
// makes the session a wall panel with a scene access (or an ordinary one
// again), replaces a building's stored scene list, and reads scene mode.

#include "quick_test_hooks.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/scenario/scenario.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace {

std::shared_ptr<Building> _building(int buildingId)
{
    const auto &user = currentSession().auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}

class SceneTestHooks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "Enable", "Disable" or "ReadOnly" makes this a wall panel with that
    // scene access; "" an ordinary session.
    Q_INVOKABLE bool setPanel(const QString &access)
    {
        Auth &auth = currentSession().auth();
        const auto &user = auth.user();
        if (!user)
            return false;
        auth.isTP = !access.isEmpty();
        if (access.isEmpty()) {
            user->tpConfig.reset();
            return true;
        }
        TouchPanelConfig config;
        config.scenario = touchPanelScenarioAccessFromName(access);
        user->tpConfig = config;
        return true;
    }

    // The building's stored list becomes these scenes [{id, name}].
    Q_INVOKABLE bool setScenes(int buildingId, const QVariantList &scenes)
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        if (!b)
            return false;
        b->scenarios.clear();
        for (const QVariant &v : scenes) {
            const QVariantMap m = v.toMap();
            Scenario s(m.value(QStringLiteral("name")).toString());
            s.id = m.value(QStringLiteral("id")).toString();
            s.title = s.name;
            b->scenarios.push_back(s);
        }
        return true;
    }

    Q_INVOKABLE bool recording(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b && b->scenarioMode;
    }
    Q_INVOKABLE QString currentSceneId(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b ? b->currentScenario.id : QString();
    }
    Q_INVOKABLE int recordedPackets(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b ? int(b->currentScenario.packets.size()) : -1;
    }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("SceneTestHooks"), new SceneTestHooks(engine));
});

} // namespace

#include "scene_hooks.moc"
