#pragma once
// Telegrams of the infrared / radio remote transmitters: sending and storing
// key codes, learning, the air-conditioner state request and the list of
// remotes stored for a transmitter.

#include "models/communications/commands/telegrams/telegram_command.h"

#include <QStringList>

// The key-code map a SEND_IR_KEY_CODE carries, in its three forms. Maps keep
// the key order given here; "data" is the code itself.
struct KeyCodeMap
{
    static constexpr int LongPressMs = 3000;
    static constexpr int ShortPressMs = 500;
    static int durationFor(bool longPress) { return longPress ? LongPressMs : ShortPressMs; }

    // What a transmitter needs to replay one key of a remote.
    struct Full
    {
        int freq = 0;
        QList<int> header;
        QList<int> footer;
        QList<int> one;
        QList<int> zero;
        int bits = 0;
        bool hasFooter = false;
        bool isRaw = false;
        bool ac = false;
        int keyId = 0;
        int v = 0;
        int remoteId = 0;
        int fan = 0;
        int mode = 0;
        int temp = 16;
        bool swing = false;
        int st = 1;
        int duration = ShortPressMs;
        int type = 1; // remote type position + 1: IR 1, RF 2, both 3
        QList<int> data;
    };

    // {"freq", "header", "footer", "one", "zero", "bits", "hasFooter", "isRaw",
    //  "ac", "keyId", "v", "remoteId", "fan", "mode", "temp", "swing", "st",
    //  "duration", "type"} and, when withData, "data".
    static Json full(const Full &code, bool withData);
    // {"freq", "data", "isRaw": true}: a raw code typed in for a test.
    static Json rawTest(int freq, const QList<int> &data);
    // {"ac": false, "keyId", "v", "remoteId", "duration", "type", "data"}: the
    // form a scene's remote action keeps; remoteId is the stored remote's id.
    static Json shortForm(int keyId, int v, const QString &remoteId, int duration, int type,
                          const QList<int> &data);
};

// A key code for the transmitter: {"id", "com"} followed by every entry of the
// key-code map in its order; an "id" or "com" in the map replaces the one in
// front (a scene keeps the whole packet and rebuilds it from that map).
// The code is the caller's choice: SEND_IR_KEY_CODE_TEST (3),
// SEND_IR_KEY_CODE_COMMAND (5) or SEND_IR_KEY_CODE_STORE (6).
class SEND_IR_KEY_CODE : public TelegramCommand
{
public:
    SEND_IR_KEY_CODE(int itemId, Json keyCodeMap, TelegramCommandTypes variant);
    Json toJson() const override;
    const Json keyCodeMap;

    // How one key code has to go to the transmitter.
    struct Plan
    {
        TelegramCommandTypes variant;
        bool withData;         // "data" belongs in the packet
        bool uploadAsFile;     // the whole packet goes as the file "/0:/rawRemote"
    };
    // A long raw code is too big for a packet: outside a test it goes without
    // its data (the transmitter asks for it later), in a test it goes as a file.
    static Plan plan(bool test, bool isRaw, int dataCount);
    // The board file a long key code is written to.
    static QString rawRemotePath();
};

// Switches key learning on or off. {"id", "com" 4, "type", "code", "enable",
// "deepLearn"}
class SET_LEARN : public TelegramCommand
{
public:
    SET_LEARN(int itemId, int type, int code, bool enable, bool deepLearn);
    Json toJson() const override;
    const int type; // remote type position + 1
    const int code; // 0 unless a captured code stops the learning
    const bool enable;
    const bool deepLearn;
};

// Asks for the air-conditioner state the transmitter keeps for one remote.
// {"id", "com" 1, "remoteId"}
class UR_STATE_REQUEST : public TelegramCommand
{
public:
    UR_STATE_REQUEST(int itemId, int remoteId);
    Json toJson() const override;
    const int remoteId;
};

// The ids of the building's remotes stored for this transmitter.
// {"id", "com" 8, "remotes"}
class SEND_REMOTES_LIST : public TelegramCommand
{
public:
    SEND_REMOTES_LIST(int itemId, const QStringList &remotes);
    Json toJson() const override;
    const QStringList remotes;
};
