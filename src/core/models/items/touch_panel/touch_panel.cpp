/*
 * Serves a touch panel its database over a TCP port and keeps track of whether the panel is alive.
 * A find message in onUpdateItem marks the panel online and stores its address; sendTPFind answers
 * with the port, and serve then sends the sealed database to a connection from that address. The
 * answer and the database both need the key that pair stores and panelKey reads back. silentTicks,
 * cleared by a find and counted up by tick, is the shared measure behind isOnline and mayServe.
 * The constructor only arms a timer; start later takes the port and opens the server.
 */
#include "models/items/touch_panel/touch_panel.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/items/item_report.h"
#include "models/items/touch_panel/panel_databases.h"
#include "models/items/touch_panel/touch_panel_link.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "models/user.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <set>
#include <stdexcept>

namespace {
// The address the panel's database server listens on.
QHostAddress _bindAddress(const AppConfig &settings)
{
    // An empty setting and "any" both mean all IPv4 interfaces. That is not a loopback address, so
    // under boardLinkLoopbackOnly it is narrowed to the local host.
    const QString text = settings.tpServerBindAddress;
    QHostAddress a = text.isEmpty() || text == QLatin1String("any") ? QHostAddress(QHostAddress::AnyIPv4)
                                                                     : QHostAddress(text);
    // Test runs and the demo stay on loopback whatever the profile says.
    if (settings.boardLinkLoopbackOnly && !a.isLoopback())
        a = QHostAddress(QHostAddress::LocalHost);
    return a;
}
} // namespace

QHostAddress TouchPanel::broadcastAddress() const
{
    AccountServices *session = services();
    const QHostAddress a = session ? QHostAddress(session->settings().tpBroadcastAddress) : QHostAddress();
    // Without a session, or with a setting that gives no valid address, the address is null and
    // the general broadcast address is used.
    return a.isNull() ? QHostAddress(QHostAddress::Broadcast) : a;
}

// Takes the port once per item. start, prepareSocketForTouchPanel and onUpdateItem all call it,
// since a report may arrive before the start timer fires. Without a session nothing is marked as
// taken, so a later call can still succeed.
bool TouchPanel::takePort()
{
    if (m_portTaken)
        return true;
    AccountServices *session = services();
    if (!session)
        return false;
    m_portTaken = true;
    port = session->touchPanelLink().takeServerPort();
    // Falls back to broadcast only for a panel that is offline and fully silent, so an address
    // learnt from a recent find is not overwritten.
    if (!isOnline && silentTicks >= MaxSilentTicks)
        ip = broadcastAddress();
    return true;
}

bool TouchPanel::mayOpenDialog() const
{
    const std::shared_ptr<Building> building = getBuilding();
    return building && building->isAdmin && !runsAsPanel();
}

void TouchPanel::onClick()
{
    if (!mayOpenDialog())
        return;
    if (AccountServices *session = services())
        session->touchPanelLink().askDialog(*this);
}

TouchPanel::TouchPanel(const Item *plain) : Item(plain)
{
    // An exception leaving the constructor would cost the whole item. It is logged instead, and
    // config stays as it was default-built.
    try {
        config = TouchPanelConfig::fromServer(options && options->is_object() ? *options : Json::object());
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel" << id << "configuration:" << e.what();
    }
    // The account that holds this item is being read: the server waits
    // until it is the signed-in one. The database is written only when the
    // panel comes for it (see serve): writing the account here, for every
    // panel, held the event loop for as long as the account is large.
    m_startTimer = std::make_unique<QTimer>();
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(ServerDelayMs);
    // Both timer lambdas hold a bare this with no context object, so the timers must not outlive
    // the item; the destructor resets them first.
    QObject::connect(m_startTimer.get(), &QTimer::timeout, [this] { start(); });
    m_livenessTimer = std::make_unique<QTimer>();
    m_livenessTimer->setInterval(LivenessPeriodMs);
    QObject::connect(m_livenessTimer.get(), &QTimer::timeout, [this] { tick(); });
    m_startTimer->start();
}

// The results of both calls are ignored because the liveness timer has to run in any case: tick is
// what takes isOnline back when the finds stop, even on an installation that opens no server.
void TouchPanel::start()
{
    takePort();
    prepareSocketForTouchPanel();
    m_livenessTimer->start();
}

TouchPanel::~TouchPanel()
{
    // The timers go before the server so that nothing can call start or tick on a half-destroyed
    // item; the server's newConnection lambda uses this as well and ends with the server.
    m_startTimer.reset();
    m_livenessTimer.reset();
    if (m_server) {
        m_server->close();
        m_server.reset(); // its pending connections go with it
    }
}

bool TouchPanel::listening() const { return m_server && m_server->isListening(); }
bool TouchPanel::timerActive() const
{
    return (m_livenessTimer && m_livenessTimer->isActive()) || (m_startTimer && m_startTimer->isActive());
}

namespace {
const QString kPairings = QStringLiteral("tpPairings");
// The uids of the panels heard under their present key (nothing secret:
// which panels have answered), as a JSON list.
const QString kPairingsHeard = QStringLiteral("tpPairingsHeard");

// Text that does not parse or is no list gives an empty set, and entries that are not strings are
// dropped. Damage here only makes panels count as not yet heard.
std::set<QString> _heard(const StorageManager &store)
{
    std::set<QString> out;
    const std::optional<Json> list = json::parse(store.readString(kPairingsHeard).toStdString());
    if (list && list->is_array())
        for (const Json &uid : *list)
            if (uid.is_string())
                out.insert(QString::fromStdString(uid.get<std::string>()));
    return out;
}

void _setHeard(StorageManager &store, const QString &uid, bool heard)
{
    std::set<QString> uids = _heard(store);
    // insert reports false when the uid was already there, and erase gives 0 when it was not.
    // Either way the set is unchanged and the store is not written.
    if (heard ? !uids.insert(uid).second : uids.erase(uid) == 0)
        return;
    Json list = Json::array();
    for (const QString &u : uids)
        list.push_back(u.toStdString());
    if (!store.writeString(kPairingsHeard, QString::fromStdString(json::dump(list))))
        qWarning() << "touch panel: whether the panel was heard was not stored";
}

// The pairing keys are kept as the account is: enciphered under the key
// text of the panel's account.
QString _pairingsKeyText(const Item &panel)
{
    const std::shared_ptr<User> user = panel.account();
    return user ? User::keyText(user->mobile) : QString();
}
} // namespace

// Reads the store on each call instead of keeping a copy, so a key written by pair counts at once.
// An empty result covers a missing board, uid, session or stored key, and callers must treat it as
// not paired.
QByteArray TouchPanel::panelKey() const
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    if (!board || board->uid.isEmpty())
        return {};
    AccountServices *session = services();
    if (!session)
        return {};
    const auto keys = tp_seal::readStoredKeys(session->store().readString(kPairings), _pairingsKeyText(*this));
    const auto it = keys.find(board->uid);
    return it == keys.end() ? QByteArray() : it->second;
}

// Each refusal fills why and returns before the panel's state is touched. A true result means the
// key was stored, not that the panel uses the same one; pairingConfirmed tells that later.
bool TouchPanel::pair(const QString &typedCode, QString &why)
{
    const QString code = tp_seal::normalizedCode(typedCode);
    if (code.isEmpty()) {
        why = QStringLiteral("the code has %1 digits").arg(tp_seal::CodeDigits);
        return false;
    }
    const std::shared_ptr<KnxDevice> board = getDevice();
    // refuseUnusableKey must have let the board pass before generateEncryptionKey is used below,
    // as the pairing key is derived from that result.
    if (!board || board->uid.isEmpty() || board->refuseUnusableKey()) {
        why = QStringLiteral("the panel's board has no usable key");
        return false;
    }
    const QByteArray key = tp_seal::pairingKey(board->generateEncryptionKey(), board->uid, code);
    const QString keyText = _pairingsKeyText(*this);
    AccountServices *session = services();
    if (key.isEmpty() || !Cipher::keyProblem(keyText).isEmpty() || !session) {
        why = QStringLiteral("this account cannot keep a pairing key");
        return false;
    }
    StorageManager &store = session->store();
    // One stored text holds the keys of all paired panels, so it is read, changed and written back
    // whole; writing this key alone would drop the other pairings. An earlier key of the same
    // board is replaced.
    auto keys = tp_seal::readStoredKeys(store.readString(kPairings), keyText);
    keys[board->uid] = key;
    const QString sealed = tp_seal::storedKeys(keys, keyText);
    if (sealed.isEmpty() || !store.writeString(kPairings, sealed)) {
        why = QStringLiteral("the pairing key was not stored");
        return false;
    }
    _setHeard(store, board->uid, false);
    // Heard under the old key or not at all: nothing is served until the
    // panel speaks under the new one.
    silentTicks = MaxSilentTicks;
    // Clearing isOnline alone would not last: tick recomputes it from silentTicks, so the two have
    // to be set together.
    isOnline = false;
    ip = broadcastAddress();
    emit stateChanged();
    return true;
}

bool TouchPanel::pairingConfirmed() const
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    AccountServices *session = services();
    // Needs a present pairing as well as the uid in the heard list, so a leftover entry in that
    // list confirms nothing by itself.
    return board && session && paired() && _heard(session->store()).count(board->uid) > 0;
}

// Checks no message itself: call it only after the panel was heard under its present key. Once
// confirmed, further calls return early and neither write the store nor redraw.
void TouchPanel::confirmPairing()
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    AccountServices *session = services();
    if (!board || board->uid.isEmpty() || !session || pairingConfirmed())
        return;
    _setHeard(session->store(), board->uid, true);
    emit stateChanged();
}

bool TouchPanel::databaseCurrent() const
{
    if (!database)
        return false;
    AccountServices *session = services();
    // Without a session there is no revision to compare, so a database once made counts as
    // current. With one, a database made at revision 1 is outdated as soon as invalidate moves the
    // count to 2, and serve then has it rebuilt.
    return !session || m_databaseRevision == session->touchPanelLink().panelDatabases().revision();
}

// Takes the text from the session's shared cache, or writes the whole account when there is no
// session. If either throws, the previous database stays in place and false tells serve to send
// nothing.
bool TouchPanel::prepareConfiguration()
{
    try {
        AccountServices *session = services();
        if (!session) {
            database = generateTPDatabase().toUtf8();
            return true;
        }
        const auto [user, building] = servedAccount();
        PanelDatabases &databases = session->touchPanelLink().panelDatabases();
        database = databases.database(user, building, config);
        m_databaseRevision = databases.revision();
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel" << id << ": no database to serve:" << e.what();
        return false;
    }
}

// May be called repeatedly: an existing server is kept, and a failed attempt leaves m_server empty
// so that a later call tries again.
bool TouchPanel::prepareSocketForTouchPanel()
{
    if (m_server)
        return m_server->isListening();
    const std::shared_ptr<Building> building = getBuilding();
    if (!building) {
        qWarning() << "touch panel" << id << ": no building, no server";
        return false;
    }
    if (!takePort()) {
        qWarning() << "touch panel" << id << ": no session, no server";
        return false;
    }
    // Only a building administrator who is not an employee opens a server. Others get false
    // without a log line, as nothing has failed.
    if (!building->isAdmin || building->isEmployee())
        return false;
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(_bindAddress(services()->settings()), quint16(port))) {
        qWarning().noquote() << "touch panel" << id << ": cannot listen on port" << port << ":"
                             << server->errorString();
        return false;
    }
    // Listening on port 0 makes the system choose a free port. The real number is read back
    // because sendTPFind does not answer with port 0.
    port = server->serverPort();
    // The lambda goes through m_server, which is set only below; that is in time because
    // newConnection is delivered by the event loop. One signal may stand for several waiting
    // connections, hence the inner loop.
    QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] {
        while (QTcpSocket *c = m_server->nextPendingConnection())
            serve(c);
    });
    m_server = std::move(server);
    return true;
}

bool TouchPanel::mayServe(const QHostAddress &peer) const
{
    // tick compares before it counts, so isOnline can stay true for one more period after
    // silentTicks has reached OnlineTicks. Testing the counter as well closes that gap.
    if (!isOnline || silentTicks >= OnlineTicks)
        return false;
    // The tolerant comparison lets a peer reported as an IPv4-mapped IPv6 address match the stored
    // IPv4 address.
    return peer.isEqual(ip, QHostAddress::TolerantConversion);
}

void TouchPanel::serve(QTcpSocket *connection)
{
    QObject::connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
    // Whoever reaches the port is not yet the panel: only the address that
    // just sent an authenticated find gets anything, and what it gets is
    // sealed under the panel's key.
    const QHostAddress peer = connection->peerAddress();
    // Stays empty on every path that must not answer, so the single test after the branches
    // handles all of them.
    QByteArray sealed;
    if (!mayServe(peer)) {
        qWarning().noquote() << "touch panel" << id << ": connection from" << peer.toString()
                             << "refused: not the panel's address";
    } else if (!databaseCurrent() && !prepareConfiguration()) {
        // Nothing to send: the panel reads an empty stream and tries again.
    } else if (AccountServices *session = services()) {
        // database has a value here: either databaseCurrent found one or prepareConfiguration has
        // just made it. An empty seal result is treated as not paired.
        sealed = tp_seal::database(session->touchPanelLink().sealCounters(), *database, panelKey());
        if (sealed.isEmpty())
            qWarning().noquote() << "touch panel" << id << ": not paired, nothing served";
    }
    if (sealed.isEmpty()) {
        connection->abort();
        // Deletion may be requested twice, here and through the disconnected signal; Qt still
        // deletes the object once.
        connection->deleteLater();
        return;
    }
    connection->write(sealed);
    // bytesWritten comes for each portion, so the connection is closed only when nothing is left
    // in the buffer. The lambda captures the socket alone and does not depend on this item.
    QObject::connect(connection, &QTcpSocket::bytesWritten, connection, [connection](qint64) {
        if (connection->bytesToWrite() == 0)
            connection->disconnectFromHost();
    });
}

// Judges first and counts afterwards. If OnlineTicks were 3, the ticks after a find would see 0,
// 1, 2 and 3, and the fourth would be the one to report offline. The count stops at
// MaxSilentTicks, the value takePort reads as fully silent.
void TouchPanel::tick()
{
    const bool online = silentTicks < OnlineTicks;
    const bool changed = online != isOnline;
    isOnline = online;
    if (silentTicks < MaxSilentTicks)
        ++silentTicks;
    if (changed)
        emit stateChanged();
}

void TouchPanel::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    takePort();
    const Json &m = report::map(data);
    const auto fromTP = m.find("fromTP");
    // The type is tested first because get<bool> throws on other types. A report without a true
    // "fromTP" leaves the liveness values alone and only causes a redraw.
    if (fromTP != m.end() && fromTP->is_boolean() && fromTP->get<bool>()) {
        const auto ipText = m.find("ip");
        QHostAddress address;
        // A missing "ip" or one that is not text leaves the address null, so the check below
        // refuses it together with text that does not parse and with IPv6 addresses.
        if (ipText != m.end() && ipText->is_string())
            address = QHostAddress(QString::fromStdString(ipText->get<std::string>()));
        if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
            // Without a usable address there is nobody to answer.
            qWarning() << "touch panel" << id << ": find message without a usable address";
        } else {
            // All three values must be set before sendTPFind, whose mayServe test reads them;
            // otherwise the first find after a silence would go unanswered.
            silentTicks = 0;
            isOnline = true;
            ip = address;
            // A server on any free port has none to tell before it is bound.
            if (port == 0)
                prepareSocketForTouchPanel();
            try {
                // A failed answer is only logged, so the new online state still reaches the views
                // through stateChanged below.
                sendTPFind();
            } catch (const std::exception &e) {
                qWarning().noquote() << "touch panel" << id << "find answer:" << e.what();
            }
        }
    }
    emit stateChanged();
}

// Returns shared pointers so that the user and the building stay alive while the caller writes
// them. It throws instead of returning null, so callers need no check of their own.
std::pair<std::shared_ptr<User>, std::shared_ptr<Building>> TouchPanel::servedAccount() const
{
    std::shared_ptr<User> user = account();
    if (!user)
        throw std::runtime_error("nobody is signed in");
    std::shared_ptr<Building> building = getBuilding();
    if (!building)
        throw std::runtime_error("the panel's building is not loaded");
    return {std::move(user), std::move(building)};
}

// Writes the account and the configuration in one pass. PanelDatabases::database must give the
// same bytes from its two parts, so a change in how one of them writes the account has to be
// matched in the other.
QString TouchPanel::generateTPDatabase() const
{
    const auto [user, building] = servedAccount();
    return QString::fromStdString(json::dump(user->toJson(building.get(), &config)));
}

COMM_TP_FIND TouchPanel::tpFindCommand() const
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    const std::shared_ptr<Building> building = getBuilding();
    if (!board || !building)
        throw std::runtime_error("the panel's board or building is not loaded");
    COMM_TP_FIND find(board->uid);
    find.fromMaster = true;
    find.forceUpdate = false;
    find.version = building->version;
    // The port may still be 0 at this point; sendTPFind tests it before anything is sent.
    find.port = port;
    return find;
}

void TouchPanel::sendTPFind() const
{
    // An answer sends the panel for its database; one the server would
    // refuse (the panel not heard under its key since, or at another
    // address) costs it a download, and a panel downloading does not
    // announce itself: the open dialog's answers, 5 s apart like the
    // panel's announcements, could keep a newly paired panel from ever
    // being heard.
    if (!mayServe(ip))
        return;
    // Throws when the board or the building is not loaded; onUpdateItem catches that for the
    // answers it triggers.
    const COMM_TP_FIND find = tpFindCommand();
    if (!find.port || *find.port <= 0) {
        qWarning() << "touch panel" << id << ": no server port yet, find not answered";
        return;
    }
    const QByteArray key = panelKey();
    if (key.isEmpty())
        return; // not paired: nothing to say to it
    AccountServices *session = services();
    if (!session) {
        qWarning() << "touch panel" << id << ": no local transport to answer" << ip.toString();
        return;
    }
    TouchPanelLink &link = session->touchPanelLink();
    // Answers, tokens, sync requests and databases all draw on the sealCounters of the same link,
    // and each names its own Kind or has its own sealing function.
    link.sendFindAnswer(tp_seal::findFrame(link.sealCounters(), find.toJson(), key, tp_seal::Kind::Answer), ip);
}

void TouchPanel::sendToken() const
{
    try {
        const std::shared_ptr<User> user = account();
        const std::shared_ptr<KnxDevice> board = getDevice();
        const QByteArray key = panelKey();
        AccountServices *session = services();
        // Without a key the method ends silently: the token is handed to publish only after being
        // sealed under the panel's key. The caller is not told whether anything was sent.
        if (!user || !board || !session || key.isEmpty())
            return;
        TouchPanelLink &link = session->touchPanelLink();
        link.publish(board->uid + QStringLiteral("/TouchPanel"),
                     tp_seal::message(link.sealCounters(), Json{{"token", user->token.toStdString()}}, key,
                                      tp_seal::Kind::Token),
                     board.get());
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel" << id << ": token not sent:" << e.what();
    }
}

// Takes the same way as sendToken with another topic suffix and Kind. The message carries just a
// flag; the changed configuration is not in it.
void TouchPanel::sendSyncCommand() const
{
    try {
        const std::shared_ptr<KnxDevice> board = getDevice();
        const QByteArray key = panelKey();
        AccountServices *session = services();
        if (!board || !session || key.isEmpty())
            return;
        TouchPanelLink &link = session->touchPanelLink();
        link.publish(board->uid + QStringLiteral("/TouchPanelSync"),
                     tp_seal::message(link.sealCounters(), Json{{"sync", true}}, key, tp_seal::Kind::Sync),
                     board.get());
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel" << id << ": sync request not sent:" << e.what();
    }
}

// Static and given a shared pointer because the reply may arrive after the item is gone; the reply
// handler keeps only a weak pointer, so a pending request does not hold the panel. A null panel
// returns without calling done.
void TouchPanel::saveConfiguration(const std::shared_ptr<TouchPanel> &panel, std::function<void(SaveOutcome)> done)
{
    if (!panel)
        return;
    AccountServices *account = panel->services();
    if (!account) {
        qWarning().noquote() << "touch panel" << panel->id << ": not saved: no account holds it";
        if (done)
            done(SaveOutcome::NotSaved);
        return;
    }
    std::shared_ptr<ApiManager> api =
        ApiManager::create(*account, panel.get(), Urls::editTouchPanel, true, panel->config.toEditJson());
    std::weak_ptr<TouchPanel> weak = panel;
    api->connect(
        [weak, done = std::move(done)](const QString &text) {
            // Success takes a JSON object whose "msg" is exactly the text "ok". Empty text, text
            // that does not parse and any other message count as NotSaved.
            const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
            bool ok = false;
            if (reply && reply->is_object()) {
                const auto msg = reply->find("msg");
                ok = msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok";
            }
            const std::shared_ptr<TouchPanel> panel = weak.lock();
            if (!ok || !panel) {
                if (done)
                    done(SaveOutcome::NotSaved);
                return;
            }
            // Sent only after the server said ok, so the panel is not told to synchronise for a
            // change that was refused.
            panel->sendSyncCommand();
            AccountServices *session = panel->services();
            if (!session) {
                // An account no session holds has nothing to store or fetch;
                // the server holds the change all the same.
                if (done)
                    done(SaveOutcome::SavedUnsynced);
                return;
            }
            session->saveAccount();
            // The dialog waits on the synchronisation: it reports whichever
            // comes first, its end or the bound, and only that.
            auto once = std::make_shared<std::function<void(SaveOutcome)>>(done);
            const auto finish = [once](bool synced) {
                if (!*once)
                    return;
                // The callback is moved out and the shared holder emptied before the call, so a
                // done that leads back into finish finds nothing left to run.
                const auto report = std::move(*once);
                *once = nullptr;
                if (report)
                    report(synced ? SaveOutcome::Synced : SaveOutcome::SavedUnsynced);
            };
            // Tied to the session's panel side, not to this item: a
            // synchronisation rebuilds the item while the bound still has to
            // run, and the bound goes with the session that armed it.
            session->clock().after(SyncBoundMs, session->touchPanelLink().lifetime(), [finish, once] {
                // Tested here as well as in finish, so that a synchronisation that ended in time
                // does not leave a late warning in the log.
                if (!*once)
                    return;
                qWarning() << "touch panel: the synchronisation after saving did not end in time";
                finish(false);
            });
            // The first callback alone reports success; the second acts only on false. Whichever
            // finish comes first empties the holder, and the others do nothing.
            session->synchronizeAccount([finish] { finish(true); },
                                        [finish](bool synced) {
                                            if (!synced)
                                                finish(false);
                                        });
        },
        true, QString::number(panel->id));
}
