// Stand-ins for the Qt Quick tests of the messages, inbox, help, settings and
// log dialogs: a signed-in account whose server messages the test gives, the
// settings store read and written by key, delayed work (the building list's
// 2-second message check) held until the test runs it, entries added to the
// in-memory log, and a cloud emulator session that serves the messages'
// pictures with its failure modes. Reached from QML as `messagesFixture`;
// links the dialogs open are recorded by `linkRecorder`.

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "logger/logger_controller.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/held_work.h"
#include "widgets/message_dialog_state.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <vector>
#include "support/test_session.h"

namespace {

class MessagesFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A fresh account without buildings or messages; the keys these dialogs
    // write are gone, the building list's first synchronisation is done, and
    // "a messages dialog has closed" is false again.
    Q_INVOKABLE void setUp()
    {
        tearDown();
        StorageManager &store = currentSession().store();
        for (const char *key : {"hiddenMessages", "showLogout", "locale"})
            store.remove(QString::fromLatin1(key));
        store.writeString(QStringLiteral("forceSync"), QStringLiteral("true"));
        currentSession().mainService().reset();
        MessageDialogMemory::of(currentSession()).closedOnce = false;
        m_user = std::make_shared<User>();
        m_user->id = 100;
        m_user->name = QStringLiteral("Sara");
        currentSession().auth().setUser(m_user);
        // All of it: the building list's message check is tied to its page.
        m_held = std::make_unique<HeldWork>(HeldWork::Reach::All);
    }

    Q_INVOKABLE void tearDown()
    {
        stopCloud();
        m_held.reset();
        if (m_user)
            currentSession().auth().setUser(nullptr);
        m_user.reset();
    }

    // The account's messages from server records (JSON list), with their
    // "hide" from the stored hidden ids, as the status reply sets them.
    Q_INVOKABLE bool setMessages(const QString &records)
    {
        const std::shared_ptr<User> &user = currentSession().auth().user();
        const std::optional<Json> list = json::parse(records);
        if (!user || !list || !list->is_array())
            return false;
        currentSession().mainService().readHiddenMessages();
        const std::vector<int> &hidden = currentSession().mainService().hiddenMessageIds;
        user->messages.clear();
        for (const Json &row : *list) {
            ServerMessage m = ServerMessage::fromJson(row);
            m.hide = std::find(hidden.begin(), hidden.end(), m.id) != hidden.end();
            user->messages.push_back(m);
        }
        return true;
    }

    Q_INVOKABLE bool onceShow(int messageId) const
    {
        if (const std::shared_ptr<User> &user = currentSession().auth().user())
            for (const ServerMessage &m : user->messages)
                if (m.id == messageId)
                    return m.onceShow;
        return false;
    }

    Q_INVOKABLE bool hasStoreKey(const QString &key) const { return currentSession().store().containsKey(key); }
    Q_INVOKABLE QString storeText(const QString &key) const { return currentSession().store().readString(key); }
    Q_INVOKABLE void writeStore(const QString &key, const QString &value) { currentSession().store().writeString(key, value); }
    Q_INVOKABLE bool shownOnce() const { return MessageDialogMemory::of(currentSession()).closedOnce; }

    // Work armed for later, by delay (the building list's message check: 2000).
    Q_INVOKABLE int armed(int delayMs) const { return m_held ? m_held->count(delayMs) : 0; }
    Q_INVOKABLE void runArmed(int delayMs)
    {
        if (m_held)
            m_held->runDue(delayMs);
    }

    // An entry of the in-memory log at today's `time` ("HH:mm:ss").
    Q_INVOKABLE void addLog(int buildingId, const QString &text, const QString &time)
    {
        const QTime at = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
        currentSession().logger().add(Log(buildingId, text, QDateTime(QDate::currentDate(), at)));
    }

    // ----- The cloud: the pictures of the messages -----

    // Signs in against a fresh cloud emulator (its own private store; the
    // account's message list is emptied).
    Q_INVOKABLE bool startCloud()
    {
        stopCloud();
        m_runnerDataDir = currentSession().settings().dataDir;
        m_cloud = std::make_unique<CloudSession>(currentSession());
        if (!m_cloud->start() || !m_cloud->signIn())
            return false;
        m_user = currentSession().auth().user();
        m_user->messages.clear();
        return true;
    }
    // The emulator's status reply carries these server records; the client
    // fetches the status (and with it the hidden ids) as after a sign-in.
    Q_INVOKABLE bool fetchMessages(const QString &records)
    {
        const std::optional<Json> list = json::parse(records);
        if (!m_cloud || !list || !m_cloud->emulator.control(Json{{"cmd", "set"}, {"messages", *list}}))
            return false;
        bool done = false;
        currentSession().mainService().getStatus([&done] { done = true; });
        return QTest::qWaitFor([&done] { return done; }, 10000) && currentSession().auth().user()
               && currentSession().auth().user()->messages.size() == list->size();
    }
    // A PNG at /images/messages/<name>; mode: "" (served whole),
    // "truncate", "corrupt" or "hold"; chunked: sent without its size.
    Q_INVOKABLE bool putPicture(const QString &name, const QString &mode = QString(), bool chunked = false)
    {
        if (!m_cloud)
            return false;
        // Noise, so that the file stays large (about 200 kB): a held download
        // shows a fraction well between 0 and 1.
        QImage image(256, 256, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                image.setPixel(x, y, 0xff000000u | (seed >> 8));
            }
        QPainter(&image).fillRect(64, 64, 128, 128, Qt::yellow);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        Json msg{{"cmd", "messagePicture"}, {"name", name.toStdString()},
                 {"data", png.toBase64().toStdString()}, {"chunked", chunked}};
        msg["mode"] = mode.isEmpty() ? Json(nullptr) : Json(mode.toStdString());
        const std::optional<Json> answer = m_cloud->emulator.control(msg);
        return answer && answer->value("ok", false);
    }
    // "https://127.0.0.1:PORT" of the emulator's main server.
    Q_INVOKABLE QString mainUrl() const { return m_cloud ? m_cloud->emulator.mainUrl().toString() : QString(); }
    Q_INVOKABLE bool releasePictures()
    {
        const std::optional<Json> answer = m_cloud ? m_cloud->emulator.control(Json{{"cmd", "releasePictures"}})
                                                   : std::nullopt;
        return answer && answer->value("ok", false);
    }
    // Each picture request as the emulator saw it: [{path, rawPath, status}].
    Q_INVOKABLE QVariantList pictureRequests() const
    {
        QVariantList rows;
        if (m_cloud)
            for (const Json &line : m_cloud->emulator.requestLog())
                if (line.value("endpoint", Json()) == Json("messagePicture")) {
                    const std::string path = line.value("path", std::string());
                    rows.append(QVariantMap{
                        {QStringLiteral("path"), QString::fromStdString(path)},
                        {QStringLiteral("rawPath"), QString::fromStdString(line.value("rawPath", path))},
                        {QStringLiteral("status"), line.value("status", 0)},
                        {QStringLiteral("bearer"), line.value("bearer", false)}});
                }
        return rows;
    }
    // Waits (bounded) until the emulator has logged `count` requests of a path.
    Q_INVOKABLE bool waitForRequests(const QString &path, int count)
    {
        auto logged = [this, path] { return m_cloud ? m_cloud->requestCount(path) : 0; };
        return QTest::qWaitFor([&] { return logged() >= count; }, 10000);
    }
    // The session's private store goes with it; the runner's comes back (never
    // the person's own).
    Q_INVOKABLE void stopCloud()
    {
        if (!m_cloud)
            return;
        m_cloud.reset();
        currentSession().settings().dataDir = m_runnerDataDir; // the store follows its folder
        currentSession().store().init();
    }

private:
    std::shared_ptr<User> m_user;
    std::unique_ptr<HeldWork> m_held;
    std::unique_ptr<CloudSession> m_cloud;
    QString m_runnerDataDir;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("messagesFixture"), new MessagesFixture(engine));
});

} // namespace

#include "messages_hooks.moc"
