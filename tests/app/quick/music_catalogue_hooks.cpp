// Stand-ins for the Qt Quick tests of the catalogue tabs: a cloud emulator
// session (the catalogue with its generated covers, some missing) signed in
// on the runner's session, and how many list calls it has served. Reached
// from QML as `catalogueFixture`.

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/test_session.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

class CatalogueFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE bool startCloud()
    {
        stopCloud();
        m_runnerDataDir = currentSession().settings().dataDir;
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE void stopCloud()
    {
        if (!m_cloud)
            return;
        m_cloud.reset();
        currentSession().settings().dataDir = m_runnerDataDir; // the store follows its folder
        currentSession().store().init();
    }
    // Calls served on a path ("/api/musicManager/songs/getSongs"), and the
    // query of the last one.
    Q_INVOKABLE int requests(const QString &path) { return m_cloud ? m_cloud->requestCount(path) : -1; }
    Q_INVOKABLE QString lastQuery(const QString &path)
    {
        if (!m_cloud)
            return {};
        const std::optional<Json> line = m_cloud->lastRequest(path);
        return line ? QString::fromStdString(line->value("rawQuery", std::string())) : QString();
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
    QString m_runnerDataDir;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("catalogueFixture"), new CatalogueFixture(engine));
});

} // namespace

#include "music_catalogue_hooks.moc"
