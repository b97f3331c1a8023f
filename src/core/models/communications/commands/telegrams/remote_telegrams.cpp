/*
 * Builds the packets for remote transmitters, from key codes to learning and remote lists. For a
 * key code, plan() decides the command variant, whether data is included and whether a file is
 * needed; the caller then makes the map with KeyCodeMap and passes it to SEND_IR_KEY_CODE, whose
 * toJson() merges it into the packet.
 */
#include "models/communications/commands/telegrams/remote_telegrams.h"

#include <utility>

using T = TelegramCommandTypes;

namespace {
Json intList(const QList<int> &values)
{
    // Starting from an explicit array makes an empty list go out as [] and not as null.
    Json j = Json::array();
    for (int v : values)
        j.push_back(v);
    return j;
}
} // namespace

Json KeyCodeMap::full(const Full &c, bool withData)
{
    Json j = Json::object();
    j["freq"] = c.freq;
    j["header"] = intList(c.header);
    j["footer"] = intList(c.footer);
    j["one"] = intList(c.one);
    j["zero"] = intList(c.zero);
    j["bits"] = c.bits;
    j["hasFooter"] = c.hasFooter;
    j["isRaw"] = c.isRaw;
    j["ac"] = c.ac;
    j["keyId"] = c.keyId;
    j["v"] = c.v;
    j["remoteId"] = c.remoteId;
    j["fan"] = c.fan;
    j["mode"] = c.mode;
    j["temp"] = c.temp;
    j["swing"] = c.swing;
    j["st"] = c.st;
    j["duration"] = c.duration;
    j["type"] = c.type;
    // Without data the key is absent altogether, which differs from sending an empty list.
    if (withData)
        j["data"] = intList(c.data);
    return j;
}

Json KeyCodeMap::rawTest(int freq, const QList<int> &data)
{
    Json j = Json::object();
    j["freq"] = freq;
    j["data"] = intList(data);
    j["isRaw"] = true;
    return j;
}

Json KeyCodeMap::shortForm(int keyId, int v, const QString &remoteId, int duration, int type,
                           const QList<int> &data)
{
    // Here remoteId is a string, while in the full form it is an int.
    Json j = Json::object();
    j["ac"] = false;
    j["keyId"] = keyId;
    j["v"] = v;
    j["remoteId"] = remoteId.toStdString();
    j["duration"] = duration;
    j["type"] = type;
    j["data"] = intList(data);
    return j;
}

// A map that is not an object becomes an empty one, because toJson() needs keys to iterate over.
SEND_IR_KEY_CODE::SEND_IR_KEY_CODE(int itemId, Json keyCodeMap_, TelegramCommandTypes variant)
    : TelegramCommand(itemId, variant),
      keyCodeMap(keyCodeMap_.is_object() ? std::move(keyCodeMap_) : Json::object())
{
}

Json SEND_IR_KEY_CODE::toJson() const
{
    // The head goes in first so that entries of the map can override it.
    Json j = head();
    for (auto it = keyCodeMap.begin(); it != keyCodeMap.end(); ++it)
        j[it.key()] = it.value();
    return j;
}

SEND_IR_KEY_CODE::Plan SEND_IR_KEY_CODE::plan(bool test, bool isRaw, int dataCount)
{
    Plan p;
    // With 99 raw values outside a test the data is included and the variant is TEST; with 100 it
    // is left out and the variant is COMMAND. This limit and the one on the next line must move
    // together. In a test the data stays in, and a file is used from 101 raw values on.
    p.withData = test || !isRaw || dataCount <= 99;
    p.variant = (test || !isRaw || dataCount < 100) ? T::SEND_IR_KEY_CODE_TEST
                                                    : T::SEND_IR_KEY_CODE_COMMAND;
    p.uploadAsFile = test && isRaw && dataCount > 100;
    return p;
}

QString SEND_IR_KEY_CODE::rawRemotePath() { return QStringLiteral("/0:/rawRemote"); }

SET_LEARN::SET_LEARN(int itemId, int type_, int code_, bool enable_, bool deepLearn_)
    : TelegramCommand(itemId, T::SET_LEARN), type(type_), code(code_), enable(enable_),
      deepLearn(deepLearn_)
{
}

Json SET_LEARN::toJson() const
{
    Json j = head();
    j["type"] = type;
    j["code"] = code;
    j["enable"] = enable;
    j["deepLearn"] = deepLearn;
    return j;
}

UR_STATE_REQUEST::UR_STATE_REQUEST(int itemId, int remoteId_)
    : TelegramCommand(itemId, T::UR_STATE_REQUEST), remoteId(remoteId_)
{
}

Json UR_STATE_REQUEST::toJson() const
{
    Json j = head();
    j["remoteId"] = remoteId;
    return j;
}

SEND_REMOTES_LIST::SEND_REMOTES_LIST(int itemId, const QStringList &remotes_)
    : TelegramCommand(itemId, T::SEND_REMOTES_LIST), remotes(remotes_)
{
}

Json SEND_REMOTES_LIST::toJson() const
{
    Json j = head();
    Json list = Json::array();
    for (const QString &r : remotes)
        list.push_back(r.toStdString());
    j["remotes"] = std::move(list);
    return j;
}
