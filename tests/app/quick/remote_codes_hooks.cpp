// Stand-ins for the remote-code database views: a session signed in against
// a fresh cloud emulator (its building 1 has infrared transmitter 124), the
// telegrams the transmitter would send caught instead, cloud overrides, the
// clock that editing access is measured against and the member's role.
// Reached from QML as `remoteCodesFixture`.

#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/building.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"
#include "services/auth.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/remote_code_views.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/steered_clock.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

namespace {

class RemoteCodesFixture : public QObject
{
    Q_OBJECT
public:
    ~RemoteCodesFixture() override { stop(); }

    Q_INVOKABLE bool start()
    {
        stop();
        m_sent.clear();
        currentSession().links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            m_sent << QString::fromStdString(json::dump(c.toJson()));
        });
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    // The emulator's account is an administrator; "employee" and the other
    // roles make it a member of that kind until the next start().
    Q_INVOKABLE bool setRole(const QString &role)
    {
        const std::shared_ptr<User> &user = currentSession().auth().user();
        if (!user)
            return false;
        user->role = role;
        return true;
    }
    Q_INVOKABLE ItemObject *transmitter() { return ViewParts::of(currentSession()).items().forItem(1, 124); }
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    // A completed capture of `count` values, as the transmitter hands it to
    // whoever holds its capture slot.
    Q_INVOKABLE bool capture(int count, int value)
    {
        const auto t = std::dynamic_pointer_cast<UniversalRemote>(transmitter() ? transmitter()->item() : nullptr);
        if (!t)
            return false;
        emit t->codeCaptured(Json{{"isRaw", true}}, std::vector<int>(std::size_t(count), value));
        return true;
    }
    // The stored remote of building 1 with this name: "ac|viewType|power entries|temp entries", "" when none.
    Q_INVOKABLE QString storedRemote(const QString &name) const
    {
        const std::shared_ptr<User> &user = currentSession().auth().user();
        for (const auto &b : user ? user->buildings : std::vector<std::shared_ptr<Building>>{})
            if (b && b->id == 1 && b->remotes.remotes)
                for (const Json &record : *b->remotes.remotes) {
                    try {
                        const URRemote r = URRemote::fromJson(record);
                        if (r.name == name)
                            return QStringLiteral("%1|%2|%3|%4")
                                .arg(r.ac)
                                .arg(r.viewType)
                                .arg(r.code ? int(r.code->power.size()) : -1)
                                .arg(r.code ? int(r.code->temp.size()) : -1);
                    } catch (const std::exception &) {
                    }
                }
        return {};
    }
    // The JSON body of the last request to `path`, as text ("" when none).
    Q_INVOKABLE QString lastBody(const QString &path)
    {
        const std::optional<Json> line = m_cloud ? m_cloud->lastRequest(path) : std::nullopt;
        return line && line->contains("json") ? QString::fromStdString(json::dump((*line)["json"])) : QString();
    }
    Q_INVOKABLE int requests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }
    Q_INVOKABLE bool override(const QString &path, int status, const QString &body)
    {
        return m_cloud && m_cloud->emulator.override(path, status, json::parse(body).value_or(Json::object()));
    }
    // "yyyy-MM-dd HH:mm:ss" fixes the clock of the views and of the emulator; "" frees both.
    Q_INVOKABLE bool setClock(const QString &text)
    {
        const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        SteeredClock::of(currentSession())
            .pinWallTime(text.isEmpty() ? std::nullopt : std::optional<qint64>(at.toMSecsSinceEpoch()));
        if (!m_cloud)
            return false;
        return m_cloud->emulator.control(text.isEmpty() ? Json{{"cmd", "clock"}, {"now", nullptr}}
                                                        : Json{{"cmd", "clock"}, {"now", text.toStdString()}})
            .has_value();
    }
    Q_INVOKABLE void stop()
    {
        SteeredClock::of(currentSession()).pinWallTime(std::nullopt);
        currentSession().links().setSink({});
        m_cloud.reset();
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
    QStringList m_sent;
};

const bool remoteCodesRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new RemoteCodesFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("remoteCodesFixture"), fixture);
});

} // namespace

#include "remote_codes_hooks.moc"
