// The router of everything a board sends that the transports do not consume
// themselves. Replies carry no request id: the command type alone decides
// which handler gets a message; then the building classifies what concerns
// the whole building, and last every item of the board sees the message and
// picks the keys it knows.

#include "models/knx_device.h"

#include "classes/log_throttle.h"
#include "models/account_services.h"
#include "models/board_replies.h"
#include "models/building.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/item.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

// The body of a board message as an object; none, with why, when it is not one.
std::optional<Json> boardMessageBody(const std::string &text, QString &why)
{
    QString parseWhy;
    std::optional<Json> decoded = json::parse(text, parseWhy);
    if (!decoded) {
        why = QStringLiteral("board message: ") + parseWhy;
        return std::nullopt;
    }
    if (!decoded->is_object()) {
        why = QStringLiteral("board message is not a JSON object");
        return std::nullopt;
    }
    return decoded;
}

// A required key of a devices-report entry; none, with the reader's why.
template<typename Read>
auto devicesReportValue(Read read, QString &why) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const JsonReadError &e) {
        why = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

} // namespace

namespace {

// Whether reportText() leaves the text as it is (no control character below 26).
bool readsAsReport(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 25; });
}

} // namespace

QString KnxDevice::commandParser(const ReceivedCommand &command, const QString &jsonText)
{
    return commandParser(command, jsonText, nullptr);
}

QString KnxDevice::commandParser(const ReceivedCommand &command, const QString &jsonText, const Json *reportBody)
{
    const CommandTypes t = command.commandType();
    const std::shared_ptr<Building> b = getBuilding();
    const std::string text = jsonText.toStdString();
    // The reply handlers of the session holding the board's account; a board
    // of none (its frames reach no session) hands its replies to nobody.
    AccountServices *session = services();
    BoardReplies *replies = session ? &session->boardReplies() : nullptr;
    QString why;
    const Json *body = nullptr;

    // The body is read once: the text as it came, and as the item reports
    // read it, are one text unless it holds control characters.
    struct Read
    {
        bool done = false;
        const Json *json = nullptr; // null: not JSON
        std::optional<Json> own;
    };
    const bool sameAsReport = readsAsReport(jsonText);
    Read asText, asReport;
    if (reportBody) {
        asReport.done = true;
        asReport.json = reportBody;
        if (sameAsReport) {
            asText.done = true;
            asText.json = reportBody;
        }
    }
    auto readOnce = [](Read &read, const std::string &from) -> const Json * {
        if (!read.done) {
            read.own = json::parse(from);
            read.json = read.own ? &*read.own : nullptr;
            read.done = true;
        }
        return read.json;
    };
    auto textBody = [&]() -> const Json * { return readOnce(asText, text); };
    auto reportBodyOf = [&]() -> const Json * {
        if (sameAsReport)
            return textBody();
        if (!asReport.done)
            return readOnce(asReport, reportText(jsonText).toStdString());
        return asReport.json;
    };
    // The steps below that need the body as an object.
    std::optional<Json> unread;
    auto decoded = [&]() -> bool {
        const Json *parsed = textBody();
        if (parsed && parsed->is_object()) {
            body = parsed;
            return true;
        }
        unread = boardMessageBody(text, why); // says why not
        body = unread ? &*unread : nullptr;
        return body != nullptr;
    };

    if (t == CommandTypes::COMM_BR_UPDATE_ITEM || t == CommandTypes::COMM_BR_GET_ALL_ITEM_STATES) {
        // A recorded report sent again would undo what the board reported
        // since: it reaches neither the items nor the building.
        const Json *report = reportBodyOf();
        if (report && report->is_object() && !takeFresh(Stamped::Report, *report)) {
            LogThrottle::refused(throttle(), QStringLiteral("board ") + uid,
                                 QStringLiteral("%1 of board %2 refused: older than the report applied last")
                                     .arg(commandTypeName(t), uid));
            return {};
        }
    }

    switch (t) {
    case CommandTypes::COMM_AUDIO_BT_KEY_REQUEST:
        if (replies)
            replies->bluetoothRequest(weak_from_this().lock(), text);
        break;
    case CommandTypes::COMM_SYS_GET_INFO:
    case CommandTypes::COMM_SYS_RECONNECT:
    case CommandTypes::COMM_SYS_RELOAD_DATABASE:
    case CommandTypes::COMM_SYS_NET_DEVICES:
    case CommandTypes::COMM_SYS_GET_TIME:
    case CommandTypes::COMM_SYS_SET_LOCATION:
        if (!decoded())
            return why;
        if (replies)
            replies->authenticationReply(*this, command, *body);
        break;
    case CommandTypes::COMM_SYS_DEVICES_INFO:
        why = updateDevices(jsonText);
        if (!why.isEmpty())
            return why;
        break;
    case CommandTypes::COMM_SYS_CANCEL_SUPPORT: {
        // A body without a readable result counts as a refusal.
        int result = -1;
        if (const Json *j = textBody(); j && j->is_object()) {
            auto r = j->find("r");
            if (r != j->end() && r->is_number_integer())
                result = r->get<int>();
        }
        emit supportCancelled(result);
        break;
    }
    case CommandTypes::COMM_SYS_GET_LOGS:
        if (replies && replies->readsLogs()) {
            if (!decoded())
                return why;
            replies->logReply(b.get(), command, *body);
        }
        break;
    case CommandTypes::COMM_BR_UPDATE_ITEM:
    case CommandTypes::COMM_BR_GET_ALL_ITEM_STATES:
        if (!b || !b->scenarioMode)
            updateItems(reportBodyOf());
        break;
    case CommandTypes::COMM_FTP_SCAN_PATH:
    case CommandTypes::COMM_FTP_NEW_FOLDER:
    case CommandTypes::COMM_FTP_DELETE_FOLDER:
    case CommandTypes::COMM_FTP_RENAME:
    case CommandTypes::COMM_FTP_DELETE_FILES:
    case CommandTypes::COMM_FTP_MOVE_FILES:
        if (!decoded())
            return why;
        if (replies)
            replies->fileExplorerReply(*this, command, *body);
        break;
    case CommandTypes::COMM_SYS_WIFI_INFO:
    case CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE:
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
    case CommandTypes::COMM_SYS_WIFI_CONNECT:
    case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
        if (!decoded())
            return why;
        if (replies)
            replies->wifiReply(*this, command, *body);
        break;
    case CommandTypes::COMM_BR_GET_SCENES:
    case CommandTypes::COMM_BR_GET_SMART_SCENES:
    case CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE:
    case CommandTypes::COMM_BR_RUN_SCENE:
        if (!decoded())
            return why;
        if (replies)
            replies->scenarioReply(*this, command, *body);
        break;
    case CommandTypes::COMM_FTP_DONE:
    case CommandTypes::COMM_FTP_FAILED:
    case CommandTypes::COMM_FTP_ALREADY_EXIST:
    case CommandTypes::COMM_FTP_BUSY: {
        // Offered to this board's pending transfers only: keys are unique per
        // board, not across boards. The one whose key the message names ends.
        AccountServices *session = services();
        const std::vector<std::shared_ptr<FtpData>> pending =
            session ? session->transfers().ofBoard(*this) : std::vector<std::shared_ptr<FtpData>>();
        for (const std::shared_ptr<FtpData> &entry : pending) {
            try {
                if (entry->ftp && entry->ftp->onResponseReceiver(t, jsonText))
                    break;
            } catch (const std::exception &e) {
                qWarning().noquote() << "transfer" << entry->key << ":" << e.what();
            }
        }
        break;
    }
    default:
        break;
    }

    // The building's own families (remotes, alarm, GSM) come from its main board.
    // Not every message is for the building; one that is but fails in its
    // handler still reaches the items.
    if (b && b->device_id != 0 && b->device_id == id) {
        try {
            b->classifiedMessage(command, text);
        } catch (const std::exception &e) {
            LogThrottle::failed(throttle(), __func__, e);
        }
    }

    // Every item of the board sees the whole message; each item on its own,
    // so that one item's trouble does not keep the message from the others.
    const std::vector<std::shared_ptr<Item>> boardItems = items();
    if (boardItems.empty())
        return {};
    const Json *map = textBody();
    if (!map || !map->is_object())
        return {};
    for (const std::shared_ptr<Item> &item : boardItems) {
        try {
            item->onUpdateItem(*map, &command);
        } catch (const std::exception &e) {
            qWarning().noquote() << "item" << item->id << "did not take"
                                 << commandTypeName(t) << ":" << e.what();
        }
    }
    return {};
}

void KnxDevice::updateItems(const QString &jsonText)
{
    if (!getBuilding())
        return;
    const std::optional<Json> report = json::parse(reportText(jsonText).toStdString());
    updateItems(report ? &*report : nullptr);
}

void KnxDevice::updateItems(const Json *report)
{
    const std::shared_ptr<Building> b = getBuilding();
    if (!b)
        return;
    if (!report || !report->is_object())
        return;
    const auto packets = report->find("packets");
    if (packets == report->end() || !packets->is_array())
        return;
    for (const Json &p : *packets) {
        if (!p.is_object())
            return; // a malformed report ends here; what was applied stays
        const auto pid = p.find("id");
        if (pid == p.end())
            continue;
        for (const std::shared_ptr<Item> &item : b->items) {
            if (!item || !pid->is_number() || *pid != item->id)
                continue;
            item->lastReport.update(p);
            // While a scene is recorded the tile shows the recorded step, not the board.
            if (b->scenarioMode)
                continue;
            try {
                item->onUpdateItem(p);
            } catch (const std::exception &e) {
                qWarning().noquote() << "item" << item->id << "did not take its report:" << e.what();
            }
        }
    }
}

QString KnxDevice::reportText(const QString &jsonText)
{
    if (readsAsReport(jsonText))
        return jsonText;
    QString cleaned;
    cleaned.reserve(jsonText.size());
    for (const QChar c : jsonText) {
        if (c == QLatin1Char('\n'))
            cleaned += QLatin1String("\\n");
        else if (c.unicode() > 25)
            cleaned += c;
    }
    return cleaned;
}

QString KnxDevice::updateDevices(const QString &jsonText)
{
    QString why;
    const std::optional<Json> report = boardMessageBody(jsonText.toStdString(), why);
    if (!report)
        return why;
    const auto devices = report->find("devices");
    if (devices == report->end())
        return {};
    if (!devices->is_array())
        return QStringLiteral("\"devices\" of a devices report is not a list");
    const std::shared_ptr<Building> b = getBuilding();
    // It moves boards' addresses: only the main board's answer (the router
    // gives the board whose key opened it) to a request of ours counts.
    const bool main = b && (b->device_id == 0 || b->device_id == id);
    if (!main || !takeAnswer(CommandTypes::COMM_SYS_DEVICES_INFO)) {
        LogThrottle::refused(throttle(), QStringLiteral("board ") + uid,
                             QStringLiteral("devices report of board %1 ignored: not the main "
                                            "board's answer to a request of ours")
                                 .arg(uid));
        return {};
    }
    for (const Json &e : *devices) {
        if (!e.is_object() || !e.contains("id") || !e.contains("dv"))
            continue;
        const std::optional<int> boardIdRead = devicesReportValue([&e] { return json::reqInt(e, "id"); }, why);
        if (!boardIdRead)
            return why;
        const int boardId = *boardIdRead;
        std::shared_ptr<KnxDevice> board;
        if (b)
            for (const std::shared_ptr<KnxDevice> &d : b->devices)
                if (d && d->id == boardId) {
                    board = d;
                    break;
                }
        if (!board)
            continue;
        const std::optional<int> dvRead = devicesReportValue([&e] { return json::reqInt(e, "dv"); }, why);
        if (!dvRead)
            return why;
        board->boardDv = *dvRead;
        const bool isMain = b && board->id == b->device_id;
        board->devicesInfoMode = board->boardDv != 0 && !isMain ? ConnectionMode::Wire
                                                                : ConnectionMode::NotConnected;
        if (e.contains("ip")) {
            const std::optional<QString> ipRead =
                devicesReportValue([&e] { return json::reqString(e, "ip"); }, why);
            if (!ipRead)
                return why;
            const QHostAddress address(*ipRead);
            if (address.isNull()) {
                qWarning().noquote() << "devices report: board" << boardId
                                     << "has an address that does not parse";
                continue;
            }
            board->setIp(address);
            board->devicesInfoMode = ConnectionMode::Local;
        }
    }
    // Only a waiting devices dialog wants to hear of it.
    emit devicesUpdated();
    return {};
}
