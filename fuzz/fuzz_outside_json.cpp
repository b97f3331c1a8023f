// Feeds arbitrary bytes to the readers of JSON that comes from outside the
// process other than board frames: the cloud's replies, the account as the
// synchronisation sends it, the broker's messages (push messages,
// notifications and board frames on a board's topic) and the settings file.
// The first byte picks the reader, the rest is the text. Any crash,
// sanitizer report, stack overflow or escaping exception other than the
// documented ones is a finding.

#include "classes/cipher.h"
#include "classes/help_manager.h"
#include "fuzz_quiet.h"
#include "classes/notifier.h"
#include "classes/snackbar.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/communication.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/knx_device.h"
#include "models/ticket/ticket.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/transport_wiring.h"
#include "services/session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using fuzz::NoBroker;
using fuzz::Quiet;
using fuzz::silence;

// The tests' account (user 1001, building 1 with board QVDEMO000011), so
// that push messages and board frames find what they name.
const QString kBoardUid = QStringLiteral("QVDEMO000011");

struct World
{
    // The process's session; never destroyed, like the world.
    Session *session = nullptr;
    QTemporaryDir dataDir;
    std::unique_ptr<MQTTServer> broker;
};
World *g_world = nullptr;

void signIn()
{
    fuzz::signInFixtureAccount(*g_world->session);
}

// ----- Cloud replies -----
void readCloudReply(const QString &text)
{
    (void)ApiManager::errorsMessage(422, text);
    (void)HelpManager::parseList(text);
    (void)g_world->session->statics().handleVersionReply(text, QDateTime::fromSecsSinceEpoch(1700000000));
    const std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object())
        return;
    for (const char *list : {"tickets", "conversations"}) {
        const auto page = reply->find(list);
        if (page == reply->end() || !page->is_object())
            continue;
        const auto rows = page->find("data");
        if (rows == page->end() || !rows->is_array())
            continue;
        for (const Json &row : *rows) {
            try {
                if (list[0] == 't')
                    (void)Ticket::fromJson(row, {});
                else
                    (void)TicketConversation::fromJson(row);
            } catch (const JsonReadError &) {
            }
        }
    }
}

// ----- The account: a synchronisation reply, then the stored form -----
void readAccount(const QString &text)
{
    const std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object())
        return;
    std::shared_ptr<User> user;
    try {
        user = User::fromJson(reply->contains("user") ? json::reqObject(*reply, "user") : *reply);
    } catch (const JsonReadError &) {
        return;
    }
    // What was read must store and read back: the stored account is this dump.
    const std::string stored = json::dump(user->toJson());
    const std::optional<Json> again = json::parse(stored);
    if (!again)
        __builtin_trap(); // a read account whose own dump is no longer readable
    try {
        (void)User::fromJson(*again);
    } catch (const JsonReadError &) {
    }
    (void)Cipher::keyProblem(Auth::keyText(user->mobile));
}

// ----- Broker messages -----
void readBrokerMessage(std::uint8_t topicByte, const QByteArray &payload)
{
    static quint64 delivery = 0;
    static const QString topics[] = {
        QStringLiteral("server/user/1001"), QStringLiteral("server/building/1"),
        QStringLiteral("notifications"), kBoardUid + QStringLiteral("/Building"),
        kBoardUid + QStringLiteral("/Music"),
    };
    const QString &topic = topics[topicByte % (sizeof topics / sizeof topics[0])];
    g_world->broker->handleMessages(MqttMessage{topic, payload, ++delivery}, nullptr);
    // A push message may have replaced the account (a synchronisation is a no-op here).
    if (!g_world->session->auth().user())
        signIn();
}

// ----- The settings file -----
void readSettingsFile(const QByteArray &bytes)
{
    const QString path = g_world->session->store().filePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    // A start of the client: a store of its own reads the file afresh.
    const StorageManager store(g_world->session->settings());
    for (const char *key : {"user", "mobile", "Settings_1", "hiddenMessages", "CrmInfo", "deviceFolders"}) {
        (void)store.readJson(QString::fromLatin1(key));
        (void)json::parse(store.readString(QString::fromLatin1(key)));
    }
    // Damaged files are set aside under new names; keep the folder small.
    QDir dir(g_world->dataDir.path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(silence);
    g_world = new World;
    g_world->session = new Session;
    g_world->session->settings().dataDir = g_world->dataDir.path();
    g_world->session->settings().boardLinkLoopbackOnly = true;
    g_world->session->settings().mainServer = QStringLiteral("https://127.0.0.1:1");
    g_world->session->settings().secondServer = QStringLiteral("https://127.0.0.1:1");
    g_world->session->setNotifier(std::make_unique<Quiet>());
    // Nothing leaves the process: synchronisations and board replies go nowhere.
    g_world->session->auth().useStandIn(std::make_unique<fuzz::QuietAccount>());
    g_world->session->links().setSink([](const Command &, KnxDevice *, auto) {});
    g_world->broker = std::make_unique<MQTTServer>(g_world->session->settings(), *g_world->session, [](const Json &) { return std::make_shared<NoBroker>(); });
    services::wireBoardRouter(*g_world->broker);
    signIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    // The documented ways a reader refuses input; anything else escapes and
    // stops the fuzzer.
    try {
        switch (data[0] % 4) {
        case 0: readCloudReply(QString::fromUtf8(rest)); break;
        case 1: readAccount(QString::fromUtf8(rest)); break;
        case 2: readBrokerMessage(data[1], rest); break;
        default: readSettingsFile(rest); break;
        }
    } catch (const JsonReadError &) {
    } catch (const CipherError &) {
    } catch (const FrameError &) {
    }
    g_world->session->snackbar().clearShown();
    return 0;
}
