/*
 * Serves both ends of the touch panel link. As a panel, it announces itself on a timer with sealed
 * finds, takes the master's answer, downloads the account database and signs in with it; as the
 * account's side, it matches the finds of panels to the panel items of the buildings. Frames in
 * both roles come in through handleTPFind, and what this panel sends or opens for itself depends
 * on the key from pairingKey(). Outgoing data leaves as signals, which reach the real links only
 * after install() has connected them. The downloading flag holds back announcements and further
 * downloads until finishDownload clears it.
 */
#include "services/touch_panel_manager.h"

#include "classes/file_manager/file_manager.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

#include <filesystem>

namespace {

QHostAddress _plainIPv4(const QHostAddress &a)
{
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : a;
}

// True only for a JSON true. A missing key, the string "true" or the number 1 all count as false,
// and none of them throws.
bool _flag(const Json &m, const char *key)
{
    const auto it = m.find(key);
    return it != m.end() && it->is_boolean() && it->get<bool>();
}
} // namespace

// Without a signIn of its own, a downloaded account goes to the account service. The timer is only
// set up here: touchPanelPingStart starts it, and install() ties the object to the links.
TouchPanelManager::TouchPanelManager(Session &session, SignIn signIn, QObject *parent)
    : QObject(parent), m_session(session),
      m_signIn(signIn ? std::move(signIn) : SignIn([&session](const QString &text) {
          return session.auth().authTouchPanel(text);
      })),
      m_counters(session.clock(), session.store())
{
    registration.settings = &session.settings();
    m_ping.setInterval(PingPeriodMs);
    connect(&m_ping, &QTimer::timeout, this, &TouchPanelManager::ping);
    // Another account (a sign-in, a synchronisation, a sign-out) is another database.
    // What the panels are served follows the account as it is kept.
    connect(&session.auth(), &Auth::userChanged, this, [this] { m_databases.invalidate(); });
    connect(&session.auth(), &Auth::accountSaved, this, [this] { m_databases.invalidate(); });
    const QHostAddress configured(session.settings().tpBroadcastAddress);
    // An empty or malformed setting gives a null address, and announcements then go to
    // 255.255.255.255.
    broadcastAddress = configured.isNull() ? QHostAddress(QHostAddress::Broadcast) : configured;
}

bool TouchPanelManager::identityExists() const { return registration.configExists(); }

bool TouchPanelManager::readRegistration(QString &uid)
{
    // A panel no board has registered yet (stored panel mode, no identity
    // file) keeps this machine's identity and waits on the registration
    // page; only a damaged file fails.
    const bool ok = !registration.configExists() || registration.read();
    // Filled in on failure too, with whatever identity the registration holds by then.
    uid = registration.uid;
    return ok;
}

// Joins this object to the session: the account service gets the panel's identity, outgoing
// signals get their links and incoming frames their handlers. setUid comes first because tpUid is
// copied from the registration right after it.
TouchPanelManager &TouchPanelManager::install()
{
    TouchPanelManager &m = *this;
    m.registration.setUid(m_session.settings());
    Auth &auth = m_session.auth();
    auth.tpUid = m.registration.uid;
    auth.usePanelIdentity(&m);
    // The account service was handed a pointer to this object, so it has to be cleared when the
    // object goes. With auth as the context, the connection also ends if the account service goes
    // first.
    QObject::connect(&m, &QObject::destroyed, &auth, [&auth] { auth.usePanelIdentity(nullptr); });
    QObject::connect(&auth, &Auth::panelSearchWanted, &m, &TouchPanelManager::touchPanelPingStart,
                     Qt::UniqueConnection);

    // The object listens to its own signals, so the code that builds a message does not know the
    // link that carries it. Before install() these signals reach no link.
    QObject::connect(&m, &TouchPanelManager::datagramWanted, &m, &TouchPanelManager::sendOnBoardLink,
                     Qt::UniqueConnection);
    QObject::connect(&m, &TouchPanelManager::messageWanted, &m, &TouchPanelManager::publishOnBroker,
                     Qt::UniqueConnection);

    ServiceManager &services = m_session.replies();
    QObject::connect(&services, &ServiceManager::touchPanelFindFrame, &m,
                     &TouchPanelManager::handleTPFind, Qt::UniqueConnection);
    QObject::connect(&services, &ServiceManager::touchPanelRegistration, &m,
                     &TouchPanelManager::handleRegistrationCommand, Qt::UniqueConnection);

    // Published while the panel's link was down, a sync request is gone
    // when the link is back: the panel asks the cloud itself instead. The
    // cloud is what a sync reads anyway, so nothing on the broker (a
    // retained request, say) has to outlive the request.
    if (auto *mqtt = qobject_cast<MQTTServer *>(m_session.links().mqttServer()))
        QObject::connect(mqtt, &MQTTServer::clientSubscribed, &m,
                         [&m](MQTTBase *client) { m.brokerSubscribed(client); });
    return m;
}

int TouchPanelManager::takeServerPort()
{
    if (m_nextPort < 0) {
        // 0: every panel's server takes any free port (parallel test runs);
        // the port it was given is the one its find answers tell.
        const int configured = m_session.settings().tpFirstPort;
        // A negative m_nextPort means the setting has not been read yet. A setting of 5000 hands
        // out 5000, 5001, 5002 and so on; -1 or 70000 is out of range and starts at
        // TouchPanel::FirstPort instead.
        m_nextPort = configured >= 0 && configured < 65536 ? configured : TouchPanel::FirstPort;
    }
    const int port = m_nextPort;
    // Zero must stay zero: counting up from it would hand the second panel port 1 instead of any
    // free port.
    if (m_nextPort > 0)
        ++m_nextPort;
    return port;
}

void TouchPanelManager::sendFindAnswer(const QByteArray &frame, const QHostAddress &to)
{
    // A directly connected slot runs inside the emit, so an exception from the link surfaces here.
    // Caught, it costs one answer and a log line and does not unwind the caller.
    try {
        emit datagramWanted(frame, to);
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel: find answer not sent:" << e.what();
    }
}

void TouchPanelManager::publish(const QString &topic, const QByteArray &bytes, KnxDevice *board)
{
    emit messageWanted(topic, bytes, board);
}

void TouchPanelManager::publishOnBroker(const QString &topic, const QByteArray &bytes, KnxDevice *board)
{
    // When the session's broker link is not an MQTTServer, the message is dropped silently.
    if (auto *mqtt = qobject_cast<MQTTServer *>(m_session.links().mqttServer()))
        mqtt->publishAsync(topic, bytes, board);
}

void TouchPanelManager::askDialog(const TouchPanel &panel) { emit dialogWanted(panel); }

void TouchPanelManager::sendOnBoardLink(const QByteArray &bytes, const QHostAddress &to)
{
    m_session.links().localUDP().sendToIp(bytes, to);
}

// ----- Announcements -----

void TouchPanelManager::touchPanelPingStart()
{
    // The period is counted anew from this call, so the first announcement leaves PingPeriodMs
    // later, not at once.
    m_ping.stop();
    m_ping.start();
}

void TouchPanelManager::stopPing() { m_ping.stop(); }

void TouchPanelManager::ping()
{
    // The timer keeps running during a download, so announcements resume by themselves afterwards.
    // An answer in the meantime could not start a second download anyway.
    if (downloading || registration.uid.isEmpty())
        return;
    const QByteArray key = pairingKey();
    if (key.isEmpty())
        return; // never paired: nobody could read it
    try {
        // The other end, updateTouchPanelItem, takes a find only when it opens as Kind::Find and
        // carries fromTP, so both have to be set here.
        COMM_TP_FIND find(registration.uid);
        find.fromTP = true;
        emit datagramWanted(tp_seal::findFrame(m_counters, find.toJson(), key, tp_seal::Kind::Find),
                            broadcastAddress);
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel: announcement not sent:" << e.what();
    }
}

// ----- Finds -----

void TouchPanelManager::handleTPFind(const QByteArray &frame, const QHostAddress &from)
{
    // The same address is later stored as the panel's ip or used to connect for the download,
    // hence the plain form.
    const QHostAddress sender = _plainIPv4(from);
    Auth &auth = m_session.auth();
    const QByteArray key = registration.uid.isEmpty() ? QByteArray() : pairingKey();
    if (!key.isEmpty()) {
        // The frame is tried as a master's answer first. If it does not open under this panel's
        // key, names another uid or lacks fromMaster, it falls through to updateTouchPanelItem as
        // a possible find from a panel.
        if (const std::optional<Json> m = tp_seal::openFind(m_counters, frame, key, tp_seal::Kind::Answer)) {
            const bool ours = QString::fromStdString(m->at("uid").get<std::string>()) == registration.uid;
            if (ours && _flag(*m, "fromMaster")) {
                if (!m_pairingCode.isEmpty()) {
                    // The administrator typed it: it has done its one job.
                    m_pairingCode.clear();
                    emit registrationChanged();
                }
                if (!auth.isTP)
                    enterPanelMode();
                // Without an account, or when the master forces it, the database is always
                // fetched. Otherwise the version of the first building decides: with 7 held here,
                // an answer of 8 downloads, while 7 or 6 does not. An answer without a
                // whole-number version, or an account without buildings, downloads nothing.
                bool download = !auth.user() || _flag(*m, "forceSync");
                if (!download) {
                    const auto v = m->find("version");
                    const auto &buildings = auth.user()->buildings;
                    if (v != m->end() && v->is_number_integer() && !buildings.empty() && buildings.front())
                        download = v->get<int>() > buildings.front()->version;
                }
                if (download) {
                    const auto p = m->find("port");
                    if (p == m->end() || !p->is_number_integer() || p->get<int>() <= 0 || p->get<int>() > 65535)
                        qWarning() << "touch panel: the master's answer names no port";
                    else
                        downloadDatabase(sender, p->get<int>());
                }
                return;
            }
        }
    }
    updateTouchPanelItem(frame, sender);
}

// Finds the panel item a frame belongs to by trying each paired panel's own key on it. Without a
// signed-in account there are no items and the frame is dropped. The break leaves only the inner
// loop, so the same board in a further building is still looked for.
void TouchPanelManager::updateTouchPanelItem(const QByteArray &frame, const QHostAddress &sender)
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return;
    for (const auto &building : user->buildings) {
        if (!building)
            continue;
        for (const auto &item : building->items) {
            auto panel = std::dynamic_pointer_cast<TouchPanel>(item);
            if (!panel)
                continue;
            const std::shared_ptr<KnxDevice> board = panel->getDevice();
            const QByteArray key = panel->panelKey();
            if (!board || key.isEmpty())
                continue; // not paired: served nothing
            std::optional<Json> m = tp_seal::openFind(m_counters, frame, key, tp_seal::Kind::Find);
            // Opening under the key is not enough: the uid inside must also be that of the item's
            // board.
            if (!m || QString::fromStdString(m->at("uid").get<std::string>()) != board->uid
                || !_flag(*m, "fromTP"))
                continue;
            (*m)["ip"] = sender.toString().toStdString();
            // The ip set just above is where the datagram came from, and it replaces any ip the
            // frame itself carried.
            panel->onUpdateItem(*m);
            panel->confirmPairing();
            break; // the first panel of this board in this building
        }
    }
}

// The first valid answer from a master turns this machine into a panel. The flag, the identity and
// the stored value are all set before modeChanged, so its listeners already find panel mode on.
void TouchPanelManager::enterPanelMode()
{
    Auth &auth = m_session.auth();
    auth.isTP = true;
    auth.tpUid = registration.uid;
    m_session.store().writeString(QStringLiteral("isTP"), QStringLiteral("true"));
    touchPanelPingStart();
    emit modeChanged();
}

// ----- Registration -----

void TouchPanelManager::setRegistrationOpen(bool open)
{
    m_registrationOpen = open;
    // Forgotten on opening and on closing, so that an asker from one visit to the page does not
    // carry over to the next.
    registration.forgetAsker();
    // A code still waiting for its answer is kept when the page is reopened. Closing the page does
    // not end it; the master's answer in handleTPFind does.
    if (open && m_pairingCode.isEmpty())
        startPairing();
}

// ----- Pairing -----

QByteArray TouchPanelManager::pairingKey()
{
    // The key is cached for one pair of uid and pk, and a change in either makes it stale. An
    // empty result is cached as well, so an unpaired panel does not read the store at every
    // announcement.
    if (m_keyUid != registration.uid || m_keyPk != registration.pk) {
        m_keyUid = registration.uid;
        m_keyPk = registration.pk;
        if (!m_pairingCode.isEmpty()) {
            // A board assigned the identity while the code is shown: the key
            // follows the identity the administrator's building knows.
            m_pairingKey = tp_seal::pairingKey(registration.boardKey(), registration.uid, m_pairingCode);
            storePairing();
        } else {
            const auto keys = tp_seal::readStoredKeys(m_session.store().readString(QStringLiteral("tpPairing")),
                                                      registration.identityKey());
            const auto it = keys.find(registration.uid);
            // No entry under this uid means the panel was never paired under its present identity,
            // and the empty key tells the callers so.
            m_pairingKey = it == keys.end() ? QByteArray() : it->second;
        }
    }
    return m_pairingKey;
}

void TouchPanelManager::startPairing()
{
    // A fixed code from the profile serves the tests and the demo only,
    // never a panel that talks beyond loopback.
    const AppConfig &config = m_session.settings();
    const QString fixed = tp_seal::normalizedCode(config.tpPairingCode);
    // The fixed code needs both conditions: some text left after normalizing, and a board link
    // confined to loopback. In every other case a new code is made.
    m_pairingCode = !fixed.isEmpty() && config.boardLinkLoopbackOnly ? fixed : tp_seal::newPairingCode();
    // Noting the identity here makes the next pairingKey() return the key derived below instead of
    // taking the identity for a changed one.
    m_keyUid = registration.uid;
    m_keyPk = registration.pk;
    m_pairingKey = tp_seal::pairingKey(registration.boardKey(), registration.uid, m_pairingCode);
    storePairing();
    emit registrationChanged();
}

// Keeps a single entry, filed under the present uid and sealed with the identity's key;
// pairingKey() reads it back with the same two. Each write replaces the entry of an earlier
// identity.
void TouchPanelManager::storePairing()
{
    StorageManager &store = m_session.store();
    const QString sealed = m_pairingKey.isEmpty()
        ? QString()
        : tp_seal::storedKeys({{registration.uid, m_pairingKey}}, registration.identityKey());
    // Empty in two cases: there is no key to keep, or storedKeys could not seal one. Only the
    // second is worth a warning.
    if (sealed.isEmpty()) {
        // An old key must not outlive a new code, even when the new one
        // cannot be kept.
        store.remove(QStringLiteral("tpPairing"));
        if (!m_pairingKey.isEmpty())
            qWarning() << "touch panel: the pairing key cannot be kept for this identity";
        return;
    }
    if (!store.writeString(QStringLiteral("tpPairing"), sealed))
        qWarning() << "touch panel: the pairing key was not stored";
}

// The pointer only tells one client from another and is never followed. The first subscription of
// a client is just recorded; a later one means its link came back, and a signed-in panel then
// synchronizes once for each return.
void TouchPanelManager::brokerSubscribed(const void *client)
{
    if (m_brokerClients.insert(client).second)
        return; // its first connection: nothing was missed while it was up
    Auth &auth = m_session.auth();
    if (auth.isTP && auth.user())
        auth.synchronize([] {});
}

void TouchPanelManager::handleRegistrationCommand(const Json &message, const QHostAddress &from)
{
    // A command can change the panel's identity, so it is heeded only while someone has the
    // registration page open.
    if (!m_registrationOpen) {
        qInfo() << "touch-panel registration command dropped: the registration page is not open";
        return;
    }
    // processCommand may replace the uid even when it yields no answer, so the change is detected
    // by comparing and is passed on before the answer is looked at.
    const QString uidBefore = registration.uid;
    const std::optional<TouchPanelRegistration::Answer> answer =
        registration.processCommand(message, _plainIPv4(from));
    if (registration.uid != uidBefore) {
        m_session.auth().tpUid = registration.uid;
        emit registrationChanged();
    }
    if (!answer)
        return;
    // A failed send loses the answer only; an identity assigned above stays.
    try {
        emit datagramWanted(answer->bytes, answer->to);
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch-panel registration: answer not sent:" << e.what();
    }
}

// ----- The database -----

QString TouchPanelManager::qrLink() const { return registration.generateQr(m_session.settings()); }

// Names the stored copy. A download is written next to it with .part added and takes this name in
// finishDownload.
QString TouchPanelManager::databasePath() const
{
    return FileManager::getDownloadsPath(m_session.settings()) + QStringLiteral("/tpDB");
}

// Returns nullopt alike for a missing folder, a missing file and a copy that does not open under
// the present key, so a caller cannot tell them apart.
std::optional<QByteArray> TouchPanelManager::readDatabase()
{
    QFile file;
    try {
        file.setFileName(databasePath());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return tp_seal::openDatabase(m_counters, file.readAll(), pairingKey(), false);
}

void TouchPanelManager::downloadDatabase(const QHostAddress &address, int port)
{
    if (downloading)
        return;
    // The path is settled before downloading is set: failing after that would leave the flag up,
    // and with it no announcements and no later download.
    QString path;
    try {
        path = databasePath();
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel: no database download:" << e.what();
        return;
    }
    // Raised before the delay, not when the socket opens, or a second answer during the wait would
    // schedule another download.
    downloading = true;
    m_session.clock().after(DownloadDelayMs, this, [this, address, port, path] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file is made a child of the socket, so deleting the socket in finishDownload frees
        // both.
        auto *socket = new QTcpSocket(this);
        // The download goes beside the stored copy, which it replaces only
        // once it has opened and signed the panel in.
        auto *file = new QFile(path + QStringLiteral(".part"), socket);
        // What arrives is sealed; it is kept so, readable by the owner alone.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            qWarning().noquote() << "touch panel: database file:" << file->errorString();
            finishDownload(socket, file, false);
            return;
        }
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, file] { file->write(socket->readAll()); });
        // The closing of the connection is the only end mark, so a transfer cut short can also
        // arrive here as ok. finishDownload therefore still has to open and parse the bytes before
        // using them.
        connect(socket, &QTcpSocket::disconnected, socket,
                [this, socket, file] { finishDownload(socket, file, true); });
        connect(socket, &QTcpSocket::errorOccurred, socket, [this, socket, file](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError)
                return; // the end of the stream: disconnected follows
            qWarning().noquote() << "touch panel: database download:" << socket->errorString();
            finishDownload(socket, file, false);
        });
        // The master serves only the address the panel's finds came from:
        // a panel bound to one address of its own connects from it too.
        const QHostAddress own(m_session.settings().boardBindAddress);
        if (!own.isNull() && own.protocol() == QAbstractSocket::IPv4Protocol && own != QHostAddress::AnyIPv4
            && !socket->bind(own))
            qWarning().noquote() << "touch panel: download not bound to" << own.toString() << ":"
                                 << socket->errorString();
        // handleTPFind has already held the port to 1 to 65535, so the cast cuts nothing off.
        socket->connectToHost(address, quint16(port));
    });
}

void TouchPanelManager::finishDownload(QTcpSocket *socket, QFile *file, bool ok)
{
    // An error can be followed by a disconnect, and the abort below can cause one too. Whichever
    // comes first settles the outcome, and later calls return here.
    if (socket->property("finished").toBool())
        return;
    socket->setProperty("finished", true);
    if (file->isOpen()) {
        // Bytes that came with the disconnect may still be in the socket's buffer and would
        // otherwise be missing from the end of the file.
        file->write(socket->readAll());
        file->close();
    }
    bool signedIn = false;
    if (ok) {
        QByteArray sealed;
        QFile part(file->fileName());
        if (part.open(QIODevice::ReadOnly))
            sealed = part.readAll();
        part.close();
        // The bytes must open under the pairing key and parse as a JSON object before the sign-in
        // sees them, so a damaged download cannot disturb the account in use.
        const std::optional<QByteArray> text = tp_seal::openDatabase(m_counters, sealed, pairingKey());
        const std::optional<Json> account = text ? json::parse(text->toStdString()) : std::nullopt;
        if (!text)
            qWarning() << "touch panel: the database did not open under this panel's key (or was not fresh)";
        else if (!account || !account->is_object())
            qWarning() << "touch panel: the database is not an account";
        else
            signedIn = m_signIn(QString::fromUtf8(*text));
        if (signedIn) {
            // Only a copy that signed the panel in takes over the stored one; after a failure the
            // earlier copy stays. std::filesystem::rename replaces an existing target, which
            // QFile::rename refuses to do.
            std::error_code error;
            std::filesystem::rename(part.fileName().toStdString(), databasePath().toStdString(), error);
            if (error)
                qWarning().noquote() << "touch panel: the database was not kept:"
                                     << QString::fromStdString(error.message());
        }
    }
    QFile::remove(file->fileName()); // nothing when it has replaced the stored copy
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    // Lowered before the signal, so a listener may start another download at once. After a failure
    // the announcements resume, and the master's next answer can bring a new attempt.
    downloading = false;
    emit downloadFinished(signedIn);
}
