#include "models/communications/local_udp.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/log_throttle.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/knx_device.h"
#include "models/user.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

QHostAddress configuredAddress(const AppConfig &settings, QString AppConfig::*setting)
{
    const QString text = (settings.*setting).trimmed();
    if (text.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::AnyIPv4);
    return QHostAddress(text);
}

quint16 configuredPort(const AppConfig &settings, int AppConfig::*setting)
{
    const int port = settings.*setting;
    return port > 0 && port <= 65535 ? quint16(port) : quint16(0);
}

QString typeName(CommandTypes type) { return commandTypeName(type); }

// Refusals are counted per sender, so a flood from one cannot fill the log.
void refuse(LogThrottle &throttle, const QHostAddress &sender, const QString &line)
{
    throttle.refused(QStringLiteral("board link ") + sender.toString(), line);
}

// The body of a kind that boards send in clear. A flagged one has no key to
// be read with: it is refused as any other unusable datagram (throttled),
// not handed to the decipher step, which would print for every datagram.
QString plainBody(const QByteArray &bytes, CommandTypes type)
{
    if (Communication::isEnciphered(bytes))
        throw FrameError(QStringLiteral("%1 is read in clear, but this one is flagged enciphered")
                             .arg(commandTypeName(type))
                             .toStdString());
    return Communication::messageParser(bytes, QString());
}

static_assert(LocalUDP::kLoginAnswerWindowMs == KnxDevice::kLoginAnswerWindowMs,
              "one window for the answers to our logins, local or through a broker");

} // namespace

LocalUDP::LocalUDP(AppConfig &settings, AccountServices &session, QObject *parent)
    : Communication(session.clock(), parent), m_settings(settings), m_session(session)
{
}

LocalUDP::~LocalUDP()
{
    ++m_generation;
    if (m_socket) {
        m_socket->disconnect(this);
        delete m_socket;
        m_socket = nullptr;
    }
}

QString LocalUDP::bindErrorTitle() { return QStringLiteral("خطا در راه اندازی شبکه"); }

QString LocalUDP::bindErrorMessage()
{
    return QStringLiteral("ممکن است پورت نرم افزار، توسط نرم افزار دیگری اشغال شده باشد");
}

// ----- Socket life -----

void LocalUDP::initReceiver()
{
    m_probeAfterBind = true;
    startListening();
}

void LocalUDP::startListening()
{
    // A re-bind that is already waiting will make the one socket.
    if (m_bindPending)
        return;
    const quint64 generation = ++m_generation;
    if (m_socket) {
        closeSocket();
        m_bindPending = true;
        m_session.clock().after(kRebindPauseMs, this, [this, generation] {
            if (generation != m_generation)
                return;
            m_bindPending = false;
            bindNow();
        });
        return;
    }
    bindNow();
}

void LocalUDP::stopListening()
{
    ++m_generation;
    m_bindPending = false;
    m_probeAfterBind = false;
    m_searches.clear(); // the session that searched has ended
    m_loginsAfterBind.clear();
    closeSocket();
}

void LocalUDP::closeSocket()
{
    if (!m_socket)
        return;
    QUdpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    // It may be the socket whose signal is being handled right now.
    socket->deleteLater();
}

void LocalUDP::bindNow()
{
    closeSocket();
    const QHostAddress address = configuredAddress(m_settings, &AppConfig::boardBindAddress);
    const quint16 port = configuredPort(m_settings, &AppConfig::boardListenPort);
    auto *socket = new QUdpSocket(this);
    // The boards are on this network (broadcast, multicast, their own
    // addresses), never behind a proxy. Asking for the system's proxy would
    // also start the proxy resolver's thread and wait for its answer while
    // the first page is being made.
    socket->setProxy(QNetworkProxy::NoProxy);
    QString failure;
    if (address.isNull())
        failure = QStringLiteral("the bind address setting is not an address");
    else if (!socket->bind(address, port))
        failure = socket->errorString();

    if (!failure.isEmpty()) {
        delete socket;
        qWarning().noquote() << "board link: cannot listen on" << address.toString() << port << ":"
                             << failure;
        if (!m_bindRetried) {
            emit bindFailed(bindErrorTitle(), bindErrorMessage());
            m_bindRetried = true;
            const quint64 generation = m_generation;
            m_session.clock().after(kBindRetryMs, this, [this, generation] {
                if (generation == m_generation)
                    startListening();
            });
        }
        return;
    }

    // Qt enables broadcast sending on every UDP socket. The multicast group is
    // joined only when the setting is a multicast address (the tests and the
    // demo use loopback stand-ins); a host without a multicast route still
    // gets its socket.
    const QHostAddress group = configuredAddress(m_settings, &AppConfig::boardMulticastAddress);
    if (group.isMulticast() && !socket->joinMulticastGroup(group))
        qWarning().noquote() << "board link: cannot join" << group.toString() << ":"
                             << socket->errorString();

    m_socket = socket;
    connect(socket, &QUdpSocket::readyRead, this, &LocalUDP::readPending);
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        // A failed send reports through its own path and leaves the socket usable.
        if (m_writing || socket != m_socket)
            return;
        qWarning().noquote() << "board link socket error:" << socket->errorString();
        startListening();
    });
    emit bound();

    std::vector<HeldLogin> held;
    held.swap(m_loginsAfterBind);
    for (const HeldLogin &login : held)
        if (const std::shared_ptr<KnxDevice> board = login.board.lock())
            sendFrame(login.frame, CommandTypes::COMM_SYS_LOGIN, *board);

    if (m_probeAfterBind) {
        m_probeAfterBind = false;
        const QByteArray probe(3, '\0'); // COMM_NULL without a body
        QString ignored;
        writeTo(probe, configuredAddress(m_settings, &AppConfig::boardBroadcastAddress), &ignored);
    }
}

bool LocalUDP::isBound() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

QHostAddress LocalUDP::localAddress() const
{
    return m_socket ? m_socket->localAddress() : QHostAddress();
}

quint16 LocalUDP::localPort() const { return m_socket ? m_socket->localPort() : quint16(0); }

// ----- Sending -----

bool LocalUDP::writeTo(const QByteArray &bytes, const QHostAddress &address, QString *error)
{
    QString why;
    if (!m_socket) {
        why = QStringLiteral("not listening");
    } else if (address.isNull()) {
        why = QStringLiteral("no address");
    } else if (m_settings.boardLinkLoopbackOnly && !address.isLoopback()) {
        why = QStringLiteral("%1 is outside the loopback network").arg(address.toString());
    } else {
        m_writing = true;
        const qint64 written = m_socket->writeDatagram(bytes, address, configuredPort(m_settings, &AppConfig::boardPort));
        m_writing = false;
        if (written == bytes.size()) {
            if (bytes.size() >= 3) {
                const CommandTypes type = ReceivedCommand(bytes).commandType();
                if (type == CommandTypes::COMM_SEARCH_BOARD || type == CommandTypes::COMM_SYS_GET_INFO)
                    noteSearch(type, address);
            }
            return true;
        }
        why = m_socket ? m_socket->errorString() : QStringLiteral("not listening");
    }
    if (error)
        *error = why;
    else
        qWarning().noquote() << "board link: send to" << address.toString() << "failed:" << why;
    return false;
}

void LocalUDP::send(const Command &command, KnxDevice &board)
{
    try {
        if (!m_socket && !(m_bindPending && command.commandType() == CommandTypes::COMM_SYS_LOGIN))
            return;
        if (command.commandType() == CommandTypes::COMM_SYS_WIFI_CONNECT) {
            sendSecret(command, board);
            return;
        }
        const Cipher *cipher = nullptr;
        if (command.encrypted() && !(cipher = board.cipher()))
            return; // the board's key is unusable
        const QByteArray frame = prepareMessage(command, m_session.signedInId(), cipher);
        sendFrame(frame, command.commandType(), board);
    } catch (const std::exception &e) {
        qDebug().noquote() << "board link:" << typeName(command.commandType()) << "not sent:"
                           << e.what();
    }
}

void LocalUDP::sendFrame(const QByteArray &frame, CommandTypes type, KnxDevice &board)
{
    if (!m_socket) {
        // A login asked for while the socket is being bound again (a board's
        // reconnect request) goes out once it is bound: sent before, its
        // answer would reach a socket that is closed by then.
        if (type == CommandTypes::COMM_SYS_LOGIN && m_bindPending) {
            std::erase_if(m_loginsAfterBind, [&board](const HeldLogin &held) {
                const std::shared_ptr<KnxDevice> b = held.board.lock();
                return !b || b.get() == &board;
            });
            m_loginsAfterBind.push_back(HeldLogin{board.weak_from_this(), frame});
        }
        return;
    }
    if (sendDirectly(frame, board) && type == CommandTypes::COMM_SYS_LOGIN) {
        // Its answer may tell us where the board is now; only the board's
        // known address may answer, or anybody when it went to the
        // fallback addresses.
        const std::optional<QHostAddress> &ip = board.ip();
        noteRequest(CommandTypes::COMM_SYS_LOGIN,
                    ip && !ip->isNull() ? *ip : configuredAddress(m_settings, &AppConfig::boardBroadcastAddress),
                    board.uid);
    }
}

bool LocalUDP::sendSecret(const Command &command, KnxDevice &board)
{
    const std::optional<QHostAddress> &ip = board.ip();
    const bool unicast = ip && !ip->isNull() && !ip->isBroadcast() && !ip->isMulticast()
                         && !ip->isEqual(configuredAddress(m_settings, &AppConfig::boardBroadcastAddress))
                         && !ip->isEqual(configuredAddress(m_settings, &AppConfig::boardMulticastAddress));
    if (!unicast) {
        if ((!ip || ip->isNull()) && !board.getBuilding())
            return sendSecretToFoundBoard(command, board);
        qWarning().noquote() << "board link:" << typeName(command.commandType()) << "for board" << board.id
                             << "not sent: it goes to the board's own address only, and that is not known";
        return false;
    }
    const Cipher *cipher = board.getBuilding() && board.keyUsable() ? board.cipher() : nullptr;
    return writeTo(prepareMessage(command, m_session.signedInId(), cipher), *ip);
}

bool LocalUDP::sendSecretToFoundBoard(const Command &command, KnxDevice &board)
{
    // The board speaks it in clear: nobody but the board may hear it, so of
    // the discovery addresses only a unicast one (the board's own access
    // point) takes it, never the group or the broadcast address.
    const QHostAddress multicast = configuredAddress(m_settings, &AppConfig::boardMulticastAddress);
    const QHostAddress broadcast = configuredAddress(m_settings, &AppConfig::boardBroadcastAddress);
    const QHostAddress accessPoint = configuredAddress(m_settings, &AppConfig::boardAccessPointAddress);
    if (accessPoint.isNull() || accessPoint.isBroadcast() || accessPoint.isMulticast()
        || accessPoint.isEqual(multicast) || accessPoint.isEqual(broadcast)) {
        qWarning().noquote() << "board link:" << typeName(command.commandType()) << "for found board" << board.uid
                             << "not sent: no discovery address is the board's own";
        return false;
    }
    if (!writeTo(prepareMessage(command, m_session.signedInId(), nullptr), accessPoint))
        return false;
    constexpr std::size_t kMaxConnects = 16;
    m_foundConnects.push_back(FoundBoardConnect{board.weak_from_this(), accessPoint, m_session.clock().nowMs()});
    while (m_foundConnects.size() > kMaxConnects)
        m_foundConnects.pop_front();
    return true;
}

bool LocalUDP::takeFoundBoardAnswer(const QByteArray &bytes, const ReceivedCommand &received,
                                    const QHostAddress &sender)
{
    const qint64 now = m_session.clock().nowMs();
    std::erase_if(m_foundConnects, [now](const FoundBoardConnect &c) {
        return now - c.atMs > kSearchAnswerWindowMs || now < c.atMs || c.board.expired();
    });
    const bool enciphered = isEnciphered(bytes);
    for (auto it = m_foundConnects.begin(); it != m_foundConnects.end(); ++it) {
        if (!it->to.isEqual(sender, QHostAddress::TolerantConversion))
            continue;
        const std::shared_ptr<KnxDevice> board = it->board.lock();
        QString text;
        if (enciphered) {
            const Cipher *cipher = board->keyUsable() ? board->cipher() : nullptr;
            if (!cipher)
                continue;
            text = KnxDevice::reportText(messageParser(bytes, *cipher, true));
        } else {
            text = messageParser(bytes, QString());
        }
        const std::optional<Json> body = json::parse(text.toStdString());
        if (!body || !body->is_object())
            continue;
        const auto uid = body->find("uid");
        if (uid == body->end() || !uid->is_string() || json::toQString(uid->get<std::string>()) != board->uid)
            continue;
        m_foundConnects.erase(it); // one answer per connect
        emit wifiReplyReceived(*board, received, *body);
        return true;
    }
    return false;
}

bool LocalUDP::sendDirectly(const QByteArray &bytes, KnxDevice &board)
{
    if (!m_socket)
        return false;
    const std::optional<QHostAddress> &ip = board.ip();
    if (ip && !ip->isNull())
        return writeTo(bytes, *ip);
    // Not known yet: the multicast group, the board's own access point, the
    // broadcast address and the multicast group once more.
    const QHostAddress multicast = configuredAddress(m_settings, &AppConfig::boardMulticastAddress);
    const std::array<QHostAddress, 4> targets{multicast,
                                              configuredAddress(m_settings, &AppConfig::boardAccessPointAddress),
                                              configuredAddress(m_settings, &AppConfig::boardBroadcastAddress), multicast};
    for (const QHostAddress &target : targets)
        if (!writeTo(bytes, target))
            return false;
    return true;
}

void LocalUDP::sendCommandToIp(const Command &command, const QHostAddress &address)
{
    sendToIp(prepareMessage(command, m_session.signedInId(), QString(), false), address);
}

void LocalUDP::sendToIp(const QByteArray &bytes, const QHostAddress &address)
{
    QString why;
    if (!writeTo(bytes, address, &why))
        throw std::runtime_error("send to " + address.toString().toStdString() + " failed: "
                                 + why.toStdString());
}

// ----- Searches of ours -----

void LocalUDP::noteSearch(CommandTypes what, const QHostAddress &to) { noteRequest(what, to, {}); }

void LocalUDP::noteRequest(CommandTypes what, const QHostAddress &to, const QString &boardUid)
{
    constexpr std::size_t kMaxSearches = 64;
    // Whoever hears a broadcast or multicast search may answer it.
    const bool anybody = to.isBroadcast() || to.isMulticast()
                         || to.isEqual(configuredAddress(m_settings, &AppConfig::boardBroadcastAddress))
                         || to.isEqual(configuredAddress(m_settings, &AppConfig::boardMulticastAddress));
    m_searches.push_back(SentSearch{what, anybody ? std::nullopt : std::optional(to),
                                    m_session.clock().nowMs(), boardUid, std::nullopt});
    while (m_searches.size() > kMaxSearches)
        m_searches.pop_front();
}

bool LocalUDP::answersOurSearch(CommandTypes answer, const QHostAddress &sender)
{
    const qint64 now = m_session.clock().nowMs();
    std::erase_if(m_searches,
                  [now](const SentSearch &s) { return now - s.atMs > kSearchAnswerWindowMs; });
    return std::any_of(m_searches.begin(), m_searches.end(), [&](const SentSearch &s) {
        return s.what == answer && s.board.isEmpty() && now >= s.atMs
            && (!s.to || s.to->isEqual(sender, QHostAddress::TolerantConversion));
    });
}

bool LocalUDP::takeLoginAnswer(const QString &boardUid, const QHostAddress &sender)
{
    const qint64 now = m_session.clock().nowMs();
    std::erase_if(m_searches,
                  [now](const SentSearch &s) { return now - s.atMs > kLoginAnswerWindowMs; });
    const auto it = std::find_if(m_searches.begin(), m_searches.end(), [&](const SentSearch &s) {
        return s.what == CommandTypes::COMM_SYS_LOGIN && s.board == boardUid && !s.answeredBy
            && now >= s.atMs && (!s.to || s.to->isEqual(sender, QHostAddress::TolerantConversion));
    });
    if (it == m_searches.end())
        return false;
    it->answeredBy = sender; // one answer per request: a copy sent again finds none
    return true;
}

bool LocalUDP::answeredAlready(const QString &boardUid, const QHostAddress &sender) const
{
    // A login to the fallback addresses reaches the board up to four times,
    // and it answers each copy.
    return std::any_of(m_searches.begin(), m_searches.end(), [&](const SentSearch &s) {
        return s.what == CommandTypes::COMM_SYS_LOGIN && s.board == boardUid && s.answeredBy
            && s.answeredBy->isEqual(sender, QHostAddress::TolerantConversion);
    });
}

// ----- Receiving -----

void LocalUDP::readPending()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        handleDatagram(datagram.data(), datagram.senderAddress());
    }
}

std::shared_ptr<KnxDevice> LocalUDP::sendingBoard(const QHostAddress &sender) const
{
    const std::vector<std::shared_ptr<KnxDevice>> boards = boardsAt(sender);
    return boards.empty() ? nullptr : boards.front();
}

std::vector<std::shared_ptr<KnxDevice>> LocalUDP::boardsAt(const QHostAddress &sender) const
{
    std::vector<std::shared_ptr<KnxDevice>> found;
    const std::shared_ptr<User> &user = m_session.signedInAccount();
    if (!user) {
        qInfo().noquote() << "board link: no sending board: nobody is signed in";
        return found;
    }
    for (const std::shared_ptr<KnxDevice> &board : user->devices()) {
        const std::optional<QHostAddress> &ip = board->ip();
        if (ip && ip->isEqual(sender, QHostAddress::TolerantConversion))
            found.push_back(board);
    }
    return found;
}

std::shared_ptr<KnxDevice> LocalUDP::boardReading(const QByteArray &frame, const QHostAddress &sender,
                                                  QString *body, std::optional<Json> *decodedBody) const
{
    // The address alone does not name the board: the first board at it
    // would read another's reports under the wrong key. A frame counts for
    // the board whose key opens it to a JSON object, and for no other.
    const std::vector<std::shared_ptr<KnxDevice>> boards = boardsAt(sender);
    for (const std::shared_ptr<KnxDevice> &board : boards) {
        const Cipher *cipher = board->cipher();
        if (!cipher)
            continue;
        const QString text = messageParser(frame, *cipher, true);
        std::optional<Json> decoded = json::parse(KnxDevice::reportText(text).toStdString());
        if (decoded && decoded->is_object()) {
            *body = text;
            if (decodedBody)
                *decodedBody = std::move(decoded);
            return board;
        }
    }
    refuse(m_session.throttle(), sender, QStringLiteral("board link: %1 from %2 dropped: no key of the %3 board(s) at that "
                                  "address reads it as a JSON object")
                       .arg(typeName(ReceivedCommand(frame).commandType()), sender.toString())
                       .arg(boards.size()));
    return nullptr;
}

Json LocalUDP::decodeObject(const QString &text)
{
    QString why;
    std::optional<Json> decoded = json::parse(text.toStdString(), why);
    if (!decoded)
        throw JsonReadError("body cannot be read: " + why.toStdString());
    if (!decoded->is_object())
        throw JsonReadError("body is not a JSON object");
    return std::move(*decoded);
}

void LocalUDP::handleDatagram(const QByteArray &bytes, const QHostAddress &sender)
{
    try {
        const ReceivedCommand received = commandParser(bytes);
        const CommandTypes type = received.commandType();

        // A plain frame could come from anybody who can reach our port: a
        // forged reconnect would drop a board and re-bind the socket, a forged
        // report would switch a tile. Only what boards send in clear counts;
        // file-data frames are decided per transfer.
        const bool enciphered = isEnciphered(bytes);
        if (!enciphered && !takesPlainFrame(type) && type != CommandTypes::COMM_FTP_FILE_DATA) {
            reportPlainFrame(m_session.throttle(), type, bytes, QStringLiteral("board link ") + sender.toString());
            return;
        }

        switch (type) {
        case CommandTypes::COMM_SYS_GET_INFO: {
            IdentitySource source;
            source.sender = sender;
            source.answersSearch = answersOurSearch(type, sender);
            emit identityReceived(decodeObject(plainBody(bytes, type)), source);
            return;
        }

        case CommandTypes::COMM_SYS_LOGIN:
        case CommandTypes::COMM_SYS_EXTEND_CONNECTION:
        case CommandTypes::COMM_SYS_PING: {
            // Enciphered (see above): the key that reads it names the board.
            if ((bytes.size() - 3) % 16 != 0 || bytes.size() == 3) {
                refuse(m_session.throttle(), sender, QStringLiteral("board link: %1 from %2 cannot be deciphered")
                                   .arg(typeName(type), sender.toString()));
                return;
            }
            const std::shared_ptr<User> &user = m_session.signedInAccount();
            if (!user)
                return;
            for (const std::shared_ptr<KnxDevice> &board : user->devices()) {
                // A board whose key cannot be built cannot have sent it.
                const Cipher *cipher = board->cipher();
                if (!cipher)
                    continue;
                const std::optional<Json> body = json::parse(messageParser(bytes, *cipher, true).toStdString());
                if (!body || !body->is_object())
                    continue; // not this board's key
                const auto boardId = body->find("boardId");
                if (boardId == body->end() || !boardId->is_string()
                    || QString::fromStdString(boardId->get<std::string>()) != board->uid)
                    continue;
                // A login answer may move the board's address: only as the
                // answer to a login of ours, once. A keep-alive or an
                // extension confirms the board only at its own address.
                if (type == CommandTypes::COMM_SYS_LOGIN && !takeLoginAnswer(board->uid, sender)) {
                    if (answeredAlready(board->uid, sender)) {
                        qDebug().noquote() << "board link: login answer of" << board->uid
                                           << "from" << sender.toString() << "came again; taken once";
                        continue;
                    }
                    refuse(m_session.throttle(), sender, QStringLiteral("board link: login answer of %1 from %2 refused: "
                                                  "no login of ours is waiting for it")
                                       .arg(board->uid, sender.toString()));
                    continue;
                }
                if (type == CommandTypes::COMM_SYS_EXTEND_CONNECTION
                    && (!board->ip()
                        || !board->ip()->isEqual(sender, QHostAddress::TolerantConversion))) {
                    refuse(m_session.throttle(), sender, QStringLiteral("board link: %1 of %2 from %3 refused: the board "
                                                  "is not at that address")
                                       .arg(typeName(type), board->uid, sender.toString()));
                    continue;
                }
                emit sessionReplyReceived(*board, received, *body, sender);
            }
            return;
        }

        case CommandTypes::COMM_SYS_RECONNECT: {
            // Only a board we know may make us drop and re-bind the socket.
            if (boardsAt(sender).empty()) {
                refuse(m_session.throttle(), sender, QStringLiteral("board link: reconnect request from unknown address %1 "
                                              "ignored")
                                   .arg(sender.toString()));
                return;
            }
            QString body;
            const std::shared_ptr<KnxDevice> board = boardReading(bytes, sender, &body);
            if (!board)
                return;
            // The request has a fixed body: one recorded in any session
            // works again later. Acted on once in a while, it cannot keep
            // the link down.
            if (!board->takeReconnect()) {
                refuse(m_session.throttle(), sender, QStringLiteral("board link: reconnect request of %1 from %2 "
                                              "ignored: one was acted on a short while ago")
                                   .arg(board->uid, sender.toString()));
                return;
            }
            // The socket closes first: the login the handler asks for waits
            // for the new one, where its answer can arrive.
            startListening();
            emit reconnectRequested(*board);
            return;
        }

        case CommandTypes::COMM_FTP_START: {
            QString body;
            if (const std::shared_ptr<KnxDevice> board = boardReading(bytes, sender, &body))
                startFtp(body, *board);
            return;
        }

        case CommandTypes::COMM_FTP_FILE_DATA:
            // No body to check: the transfer of the board whose key reads a
            // transfer key of its own out of the frame takes it.
            for (const std::shared_ptr<KnxDevice> &board : boardsAt(sender))
                if (readFtpData(bytes, board))
                    return;
            return;

        case CommandTypes::COMM_FTP_CANCEL:
            return;

        case CommandTypes::COMM_SEARCH_BOARD:
            if (!answersOurSearch(type, sender)) {
                refuse(m_session.throttle(), sender, QStringLiteral("board link: search answer from %1 ignored: no search "
                                              "of ours is waiting for it")
                                   .arg(sender.toString()));
                return;
            }
            emit searchAnswered(decodeObject(plainBody(bytes, type)));
            return;

        case CommandTypes::COMM_TP_REGISTER:
            emit touchPanelRegistrationReceived(decodeObject(plainBody(bytes, type)), sender);
            return;

        case CommandTypes::COMM_TP_FIND:
            emit touchPanelFindReceived(bytes, sender);
            return;

        case CommandTypes::COMM_SYS_WIFI_CONNECT:
            if (boardsAt(sender).empty()) {
                if (!takeFoundBoardAnswer(bytes, received, sender))
                    refuse(m_session.throttle(), sender, QStringLiteral("board link: %1 from %2 matches no board "
                                                  "and no connect of ours to a found board; dropped")
                                       .arg(typeName(type), sender.toString()));
                return;
            }
            if (!enciphered) {
                // The answer to a request that went in clear reaches the Wi-Fi
                // handler only: the items of the board never see a plain frame.
                if (const std::shared_ptr<KnxDevice> board = sendingBoard(sender))
                    emit wifiReplyReceived(*board, received,
                                           decodeObject(messageParser(bytes, QString())));
                return;
            }
            [[fallthrough]];
        default: {
            if (boardsAt(sender).empty()) {
                refuse(m_session.throttle(), sender, QStringLiteral("board link: %1 from %2 matches no board; dropped")
                                   .arg(typeName(type), sender.toString()));
                return;
            }
            QString body;
            std::optional<Json> decoded;
            if (const std::shared_ptr<KnxDevice> board = boardReading(bytes, sender, &body, &decoded))
                if (const QString why = board->commandParser(received, body, decoded ? &*decoded : nullptr);
                    !why.isEmpty())
                    refuse(m_session.throttle(), sender, QStringLiteral("board link: datagram from %1 dropped: %2")
                                       .arg(sender.toString(), why));
            return;
        }
        }
    } catch (const std::exception &e) {
        refuse(m_session.throttle(), sender, QStringLiteral("board link: datagram from %1 dropped: %2")
                           .arg(sender.toString(), QString::fromUtf8(e.what())));
    }
}
