/*
 * Turns remote-control codes into board telegrams, and the board's reports into item state and
 * signals. sendCode hands a code on either as a telegram, remembered in the queue, or as a file
 * upload; a later store request leads saveKeyCode to find the code in that queue and upload it.
 * Learning runs the other way: setLearn switches the board, and its answers and code chunks come
 * back through onUpdateItem. Sending and acknowledging share one progress value and one timer
 * generation, so the newest step decides when the progress marks clear.
 */
#include "models/items/universal_remote/universal_remote.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/commands/telegrams/remote_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/knx_device.h"
#include "models/user.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>

#include <cmath>

namespace {
constexpr std::size_t kQueueLength = 6;
constexpr int kSendingMs = 4000;
constexpr int kShowResultMs = 2000;

QList<int> toList(const std::vector<int> &v) { return QList<int>(v.begin(), v.end()); }

// A key absent from either side counts as unequal, so a report lacking a compared field matches no
// queued map.
bool sameInt(const Json &a, const Json &b, const char *key)
{
    auto x = a.find(key);
    auto y = b.find(key);
    if (x == a.end() || y == b.end())
        return false;
    return *x == *y;
}

// One non-integer entry throws before anything is returned, so a partly read chunk never reaches
// capturedData.
std::vector<int> codeValues(const Json &chunk)
{
    std::vector<int> values;
    for (const Json &v : json::reqArray(chunk, "data")) {
        if (!v.is_number_integer())
            throw JsonReadError("a learned code value is not an integer");
        values.push_back(v.get<int>());
    }
    return values;
}
} // namespace

void UniversalRemote::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // Set while the report is read, but run only after commit has accepted it, so no listener is
    // called from the middle of a half-read report.
    std::function<void()> notify;
    const bool taken = report::commit(*this, data, [&](const Json &m, UniversalRemoteState &next) {
        const int com = report::optInt(m, "com").value_or(0);
        // Rounds up to whole degrees: 21.2 becomes 22, while 21.0 stays 21.
        if (auto t = report::optNumber(m, "temperature"))
            next.temperature = int(std::ceil(*t));
        switch (com) {
        case 1:
            if (const Json *ac = report::optObject(m, "ac"))
                notify = [this, ac = *ac] { emit acStateReported(ac); };
            break;
        case 2: {
            // Without a listener the chunk is left alone, capturedId included, so the same chunk
            // can still be accepted once somebody connects.
            if (!isSignalConnected(QMetaMethod::fromSignal(&UniversalRemote::codeCaptured)))
                break;
            const Json &d = json::reqObject(m, "data");
            const std::optional<int> captured = report::optInt(d, "capturedId");
            if (captured && *captured == next.capturedId)
                break; // a repeated chunk
            if (captured)
                next.capturedId = *captured;
            const std::vector<int> values = codeValues(d);
            // A chunk without append 1 starts the code afresh. For example [1, 2] followed by [3]
            // with append 1 gives [1, 2, 3]; without it the result is [3].
            if (report::optInt(m, "append") == 1)
                next.capturedData.insert(next.capturedData.end(), values.begin(), values.end());
            else
                next.capturedData = values;
            // The chunk and the assembled code are copied into the closure, because it runs after
            // the references used here have gone out of scope.
            if (report::optInt(m, "done") == 1)
                notify = [this, d, codes = next.capturedData] { emit codeCaptured(d, codes); };
            break;
        }
        case 4:
            notify = [this, m] { emit learnModeReported(m); };
            break;
        case 6:
            notify = [this, m] { saveKeyCode(m); };
            break;
        case 12:
            // Arming the new timer outdates the one sendCode left pending, so an acknowledged send
            // cannot turn into "no answer" later.
            notify = [this] {
                setProgress(2);
                armProgressTimer(kShowResultMs, [this] { setProgress(0); });
            };
            break;
        default:
            break;
        }
    });
    if (!taken)
        return;
    if (notify) {
        // An exception from a listener stops here, so stateChanged still goes out for the state
        // already taken.
        try {
            notify();
        } catch (const std::exception &e) {
            qWarning().noquote() << "transmitter" << id << "listener failed:" << e.what();
        }
    }
    emit stateChanged();
}

void UniversalRemote::addToQueue(const Json &keyCodeMap)
{
    queue.push_back(keyCodeMap);
    // With seven maps the oldest one is erased. A store request for a code that has dropped out of
    // the queue finds no match.
    if (queue.size() > kQueueLength)
        queue.erase(queue.begin(), queue.end() - kQueueLength);
}

QString UniversalRemote::rawRemotePath() { return SEND_IR_KEY_CODE::rawRemotePath(); }

// False means that no upload was started. Without a board or account services, done is never
// called, so the caller has to finish the job itself, as sendCode does.
bool UniversalRemote::uploadRawRemote(const Json &telegram, std::function<void(bool ok)> done) const
{
    const QByteArray bytes = QByteArray::fromStdString(json::dump(telegram));
    const std::shared_ptr<KnxDevice> board = selectDevice();
    if (!board)
        return false;
    // Files go through the session's links: an item of no account has none.
    AccountServices *services = this->services();
    return services && services->sendFile(board, rawRemotePath(), bytes, std::move(done));
}

void UniversalRemote::setProgress(int value)
{
    progress = value;
    emit progressChanged(progress);
    emit stateChanged(); // the progress marks of the open views
}

void UniversalRemote::armProgressTimer(int delayMs, std::function<void()> fire)
{
    // Older timers are not cancelled, only outdated: one armed as generation 5 still fires, finds
    // the counter at 6 and does nothing.
    const int generation = ++m_timerGeneration;
    // Tied to this item: a transmitter dropped by a synchronisation hears nothing.
    // An item of no account sends nothing, so has no progress to step.
    AccountServices *services = this->services();
    if (!services)
        return;
    services->clock().after(delayMs, this, [this, generation, fire = std::move(fire)] {
        if (generation == m_timerGeneration)
            fire();
    });
}

// The plan, made from the test flag, the raw flag and the number of values, decides the telegram
// variant, whether the data travels with it and whether it goes as a file. Errors are logged and
// not passed on, so the progress steps below run even when sending failed.
void UniversalRemote::sendCode(const URRemote &remote, const std::vector<int> &data, bool isRaw,
                               const SendOptions &o, std::function<void()> handedOn)
{
    bool callbackRun = false;
    auto runCallback = [&callbackRun, &handedOn] {
        if (callbackRun || !handedOn)
            return;
        // Set before the call, so a callback that throws is not tried a second time.
        callbackRun = true;
        try {
            handedOn();
        } catch (const std::exception &e) {
            qWarning().noquote() << "send callback failed:" << e.what();
        }
    };
    try {
        KeyCodeMap::Full full;
        full.freq = remote.freq;
        full.header = toList(remote.header);
        full.footer = toList(remote.footer);
        full.one = toList(remote.one);
        full.zero = toList(remote.zero);
        full.bits = remote.bits;
        full.hasFooter = remote.hasFooter;
        full.isRaw = isRaw;
        full.ac = o.ac;
        full.keyId = o.keyId;
        full.v = o.v;
        full.remoteId = o.remoteId;
        full.fan = o.fan;
        full.mode = o.mode;
        full.temp = o.temp;
        full.swing = o.swing;
        full.st = o.st;
        full.duration = KeyCodeMap::durationFor(o.longClicked);
        full.type = urremote::wireType(remote.type);
        full.data = toList(data);
        const int n = int(data.size());
        const SEND_IR_KEY_CODE::Plan plan = SEND_IR_KEY_CODE::plan(o.test, isRaw, n);
        const SEND_IR_KEY_CODE telegram(id, KeyCodeMap::full(full, plan.withData), plan.variant);
        if (plan.uploadAsFile) {
            auto callback = handedOn;
            // The upload can outlast this item, hence the guarded pointer. The result is ignored:
            // the callback also runs after an upload that failed.
            const bool started = uploadRawRemote(telegram.toJson(), [self = QPointer<UniversalRemote>(this), callback](bool) {
                if (callback && self)
                    callback();
            });
            if (started)
                callbackRun = true; // runs when the upload ends
            else
                qWarning().noquote() << "raw code upload of transmitter" << id << "not started";
        } else {
            sendTelegram(*this, telegram);
            // Queued with its data even when the telegram went without it, since saveKeyCode later
            // uploads the code from this copy.
            addToQueue(KeyCodeMap::full(full, true));
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "transmitter" << id << "could not send a code:" << e.what();
    }
    // Covers the telegram path, an upload that did not start and an exception; it does nothing
    // when a started upload has taken the callback over.
    runCallback();
    setProgress(1);
    // Without an acknowledgement, progress turns to 3 after 4000 ms and back to 0 after 6000 ms.
    // Another send in between restarts the count.
    armProgressTimer(kSendingMs, [this] {
        if (progress != 1)
            return;
        setProgress(3);
        armProgressTimer(kShowResultMs, [this] { setProgress(0); });
    });
}

void UniversalRemote::saveKeyCode(const Json &report)
{
    if (!report.is_object())
        return;
    const Json *match = nullptr;
    // A non-null keyId decides alone; the five state fields are compared only when it is missing
    // or null.
    const bool byKey = report.contains("keyId") && !report["keyId"].is_null();
    for (const Json &m : queue) {
        const bool same = byKey ? sameInt(m, report, "keyId")
                                : sameInt(m, report, "remoteId") && sameInt(m, report, "fan")
                                      && sameInt(m, report, "mode") && sameInt(m, report, "st")
                                      && sameInt(m, report, "temp");
        if (same) {
            // Points into the queue, so the queue must not change until the telegram has been
            // built. The matched map stays queued, and a repeated request finds it again.
            match = &m;
            break;
        }
    }
    if (!match)
        return;
    const SEND_IR_KEY_CODE telegram(id, *match, TelegramCommandTypes::SEND_IR_KEY_CODE_STORE);
    if (!uploadRawRemote(telegram.toJson(), {}))
        qWarning().noquote() << "stored code upload of transmitter" << id << "not started";
}

void UniversalRemote::setLearn(const URRemote &remote, bool enable, bool deepLearn, int code)
{
    // Dropped before the telegram goes out, so the answer to this switch cannot confirm an earlier
    // learning.
    disconnect(m_keyLearning);
    sendTelegram(*this, SET_LEARN(id, urremote::wireType(remote.type), code, enable, deepLearn));
}

void UniversalRemote::startKeyLearning(const URRemote &remote, const QObject *context,
                                       std::function<void()> confirmed)
{
    // Must come before the connect: setLearn drops whatever m_keyLearning holds and would undo the
    // new connection.
    setLearn(remote, true, true);
    m_keyLearning = connect(this, &UniversalRemote::learnModeReported, context,
                            [this, confirmed = std::move(confirmed)](const Json &report) {
                                bool enable = false;
                                if (report.is_object() && report.contains("enable")) {
                                    const Json &e = report["enable"];
                                    // Accepts true or the integer 1. Any other value leaves the
                                    // connection waiting for a later report.
                                    enable = e.is_boolean() ? e.get<bool>()
                                                            : (e.is_number_integer() && e.get<int>() == 1);
                                }
                                if (!enable)
                                    return;
                                // Released before the callback, so a learning started from inside
                                // it keeps its own connection.
                                disconnect(m_keyLearning); // once
                                if (confirmed)
                                    confirmed();
                            });
}

void UniversalRemote::sendURRemoteStateRequest(int remoteId)
{
    sendTelegram(*this, UR_STATE_REQUEST(id, remoteId));
}

void UniversalRemote::sendRemotesList()
{
    // Stays empty when there is no building or no library, and the telegram is sent all the same.
    QStringList ids;
    if (const std::shared_ptr<Building> b = getBuilding(); b && b->remotes.remotes) {
        for (const Json &r : *b->remotes.remotes) {
            if (r.is_object() && r.contains("itemId") && r["itemId"].is_number_integer()
                && r["itemId"].get<qint64>() == id)
                ids.push_back(BuildingRemotes::remoteId(r));
        }
    }
    sendTelegram(*this, SEND_REMOTES_LIST(id, ids));
}

bool UniversalRemote::sendCodeRaw(const QString &codeText, int frequency)
{
    // The brackets turn "1, 2, 3" into a JSON array. "1, 2.5" parses too but is refused below,
    // before anything is sent.
    const std::optional<Json> list = json::parse(QStringLiteral("[") + codeText + QStringLiteral("]"));
    if (!list || !list->is_array())
        return false;
    QList<int> values;
    for (const Json &v : *list) {
        if (!v.is_number_integer())
            return false;
        values.push_back(v.get<int>());
    }
    sendTelegram(*this, SEND_IR_KEY_CODE(id, KeyCodeMap::rawTest(frequency, values),
                                         TelegramCommandTypes::SEND_IR_KEY_CODE_TEST));
    return true;
}

bool UniversalRemote::hasAccessToEdit(const User *user)
{
    return user && (user->isAdminRole() || user->isAnyEmployeeType(true));
}

bool UniversalRemote::requestNetDevices(const Building &building)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    if (!main)
        return false;
    main->sendCommand(COMM_SYS_NET_DEVICES(), ConnectionMode::Local);
    return true;
}

void UniversalRemote::onClick()
{
    fullStateRequest();
    sendRemotesList();
    ItemDialogRequest::open(*this);
}
