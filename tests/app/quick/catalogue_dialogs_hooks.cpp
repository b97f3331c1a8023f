// For the catalogue dialogs' Qt Quick tests, reached from QML as
// `catalogueDialogsFixture`: the runner's session signed in to a cloud emulator on
// loopback, with a playlist of the user's own 30 songs long (two pages), and
// the query strings the emulator received.

#include "quick_test_hooks.h"
#include "support/cloud_session.h"
#include "support/test_session.h"

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

class CatalogueDialogsFixture : public QObject
{
    Q_OBJECT
public:
    // Signs in and makes the playlist; false when the emulator did not start.
    Q_INVOKABLE bool startCloud()
    {
        stopCloud();
        m_runnerDataDir = currentSession().settings().dataDir;
        m_cloud = std::make_unique<CloudSession>(currentSession());
        if (!m_cloud->start() || !m_cloud->signIn())
            return false;
        const std::optional<Json> made = call(Urls::createPlaylist, Json{{"name", "Mine"}, {"public", "1"}});
        if (!made || !made->contains("id"))
            return false;
        m_ownList = made->value("id", 0);
        for (int song = 1; song <= 30; ++song)
            if (!call(Urls::addToPlaylist,
                      Json{{"playlist_id", std::to_string(m_ownList)}, {"song_id", std::to_string(song)}}))
                return false;
        return true;
    }
    Q_INVOKABLE void stopCloud()
    {
        if (!m_cloud)
            return;
        m_cloud.reset();
        currentSession().settings().dataDir = m_runnerDataDir;
        currentSession().store().init();
    }
    // The user's own playlist as a page of getPlaylists gives it.
    Q_INVOKABLE QVariantMap ownPlaylist() const
    {
        const std::shared_ptr<User> &user = currentSession().auth().user();
        return {{"id", m_ownList}, {"name", "Mine"}, {"cover", "default.jpg"}, {"special_cover", ""},
                {"user_id", user ? user->id : 0}, {"user_name", user ? user->name : QString()}, {"public", 1}};
    }
    // The query strings of the requests to this path, oldest first.
    Q_INVOKABLE QStringList queries(const QString &path)
    {
        QStringList out;
        if (m_cloud)
            for (const Json &line : m_cloud->emulator.requestLog())
                if (line.value("path", std::string()) == path.toStdString())
                    out << QString::fromStdString(line.value("rawQuery", std::string()));
        return out;
    }

private:
    std::optional<Json> call(Urls url, const Json &params)
    {
        std::optional<QString> text;
        auto api = ApiManager::create(currentSession(), nullptr, url, true, params);
        api->connect([&](const QString &t) { text = t; });
        if (!QTest::qWaitFor([&] { return text.has_value(); }, 10000))
            return std::nullopt;
        return json::parse(*text);
    }

    std::unique_ptr<CloudSession> m_cloud;
    QString m_runnerDataDir;
    int m_ownList = 0;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new CatalogueDialogsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("catalogueDialogsFixture"), fixture);
});

} // namespace

#include "catalogue_dialogs_hooks.moc"
