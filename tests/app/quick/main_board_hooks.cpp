// For the main board tabs' Qt Quick Tests, reached from QML as
// `MainBoardTestHooks`: a position source the test answers by hand (found,
// service off, permission denied), and the building's stored location.

#include "quick_test_hooks.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "widgets/dialogs/building_settings/position_source.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

class HeldPosition : public PositionSource
{
    Q_OBJECT
public:
    using PositionSource::PositionSource;
    int asked = 0;
    void requestPosition() override { ++asked; }
};

class MainBoardTestHooks : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PositionSource *source READ source CONSTANT)
public:
    explicit MainBoardTestHooks(QObject *parent) : QObject(parent), m_source(new HeldPosition(this)) {}

    PositionSource *source() const { return m_source; }
    Q_INVOKABLE int positionAsked() const { return m_source->asked; }
    Q_INVOKABLE void positionFound(double latitude, double longitude)
    {
        emit m_source->found(GeoPosition{latitude, longitude});
    }
    // 0 service off, 1 permission denied, 2 no position at all.
    Q_INVOKABLE void positionFailed(int why) { emit m_source->failed(PositionSource::Failure(why)); }

    Q_INVOKABLE bool hasLocation(int buildingId) const
    {
        const auto &user = currentSession().auth().user();
        if (user)
            for (const auto &b : user->buildings)
                if (b && b->id == buildingId)
                    return b->hasLocation;
        return false;
    }

private:
    HeldPosition *m_source;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("MainBoardTestHooks"), new MainBoardTestHooks(engine));
});

} // namespace

#include "main_board_hooks.moc"
