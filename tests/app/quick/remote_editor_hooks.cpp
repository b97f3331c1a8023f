// What the remote editor's tests look at besides the remotes fixture: the
// library record of a remote as stored, and regions for the fixture's
// building. Reached from QML as `remoteEditorProbe`.

#include "models/building.h"
#include "models/building_remotes.h"
#include "models/region.h"
#include "models/user.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include "support/test_session.h"

namespace {

std::shared_ptr<Building> remoteEditorProbeBuilding(int buildingId)
{
    const std::shared_ptr<User> &user = currentSession().auth().user();
    if (user)
        for (const auto &b : user->buildings)
            if (b && b->id == buildingId)
                return b;
    return nullptr;
}

class RemoteEditorProbe : public QObject
{
    Q_OBJECT
public:
    // The stored record of the remote as JSON text; "" when there is none.
    Q_INVOKABLE QString record(int buildingId, const QString &remoteId) const
    {
        const auto b = remoteEditorProbeBuilding(buildingId);
        if (b && b->remotes.remotes)
            for (const Json &r : *b->remotes.remotes)
                if (BuildingRemotes::remoteId(r) == remoteId)
                    return QString::fromStdString(json::dump(r));
        return {};
    }
    Q_INVOKABLE int count(int buildingId) const
    {
        const auto b = remoteEditorProbeBuilding(buildingId);
        return b && b->remotes.remotes ? int(b->remotes.remotes->size()) : 0;
    }
    // Regions 1 "Hall" and 2 "Kitchen"; the transmitters stand in region 1.
    Q_INVOKABLE void addRegions(int buildingId) const
    {
        const auto b = remoteEditorProbeBuilding(buildingId);
        if (!b)
            return;
        b->regions.clear();
        const char *names[] = {"Hall", "Kitchen"};
        for (int i = 0; i < 2; ++i) {
            auto r = std::make_shared<Region>();
            r->id = i + 1;
            r->name = QString::fromUtf8(names[i]);
            b->regions.push_back(r);
        }
    }
};

const bool remoteEditorRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *probe = new RemoteEditorProbe();
    probe->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("remoteEditorProbe"), probe);
});

} // namespace

#include "remote_editor_hooks.moc"
