#pragma once
// An infrared or radio transmitter output of a board: it sends the codes of
// the building's stored remotes, learns codes from a remote held in front of
// it and reports an air conditioner's state and the room temperature.

#include "models/item.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class URRemote;
struct URKey;

struct UniversalRemoteState
{
    std::vector<Json> queue;        // the last 6 key-code maps sent, oldest first
    int capturedId = 0;             // capturedId of the last accepted learned chunk
    std::vector<int> capturedData;  // the learned code being assembled
    int temperature = 18;           // last reported, whole degrees (rounded up)
    int progress = 0;               // 0 idle, 1 sending, 2 acknowledged, 3 no answer
};

// What goes with a code besides the remote's own timings.
struct URSendOptions
{
    bool ac = false;
    int fan = 0;
    int keyId = 0;
    bool longClicked = false;
    int mode = 0;
    int remoteId = 0;
    int st = 1;
    bool swing = false;
    int temp = 16;
    bool test = false;
    int v = 0;
};

class Building;
class User;
class UniversalRemote : public Item, public UniversalRemoteState
{
    Q_OBJECT
public:
    // "temperature" (rounded up) whatever "com" says; "com" 1: "ac" as
    // acStateReported; 2: a learned-code chunk (while codeCaptured has a
    // listener); 4: the report as learnModeReported.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // An empty map: the transmitter's database row carries no options.
    std::optional<Json> generateOptions() const override { return Json::object(); }

    // Appends a sent key-code map and keeps the last six.
    void addToQueue(const Json &keyCodeMap);

    using SendOptions = URSendOptions;
    // Sends one code: a packet with its data (TEST), a long raw code without
    // it (COMMAND, the board asks for it by a store request), or a long raw
    // test code as the board file "/0:/rawRemote". Every send but the file
    // is queued; progress goes to sending, and to no answer after 4 s.
    // `handedOn` runs once the code is handed on (or failed); for the file,
    // when the upload ends while this transmitter lives.
    void sendCode(const URRemote &remote, const std::vector<int> &data, bool isRaw,
                  const SendOptions &options = {}, std::function<void()> handedOn = {});
    // A store request (com 6): the oldest queued map with the report's keyId,
    // else with its remoteId, fan, mode, st and temp, uploaded as STORE to
    // "/0:/rawRemote". No match: nothing happens.
    void saveKeyCode(const Json &report);
    // Switches learning on the board; the board's answers come as
    // learnModeReported. A key learning still waiting is given up.
    void setLearn(const URRemote &remote, bool enable, bool deepLearn, int code = 0);
    // Learning of a key without code: sets learn mode (deep) and calls
    // `confirmed` once, on the first report whose "enable" is true, while
    // `context` lives and no other learning was set meanwhile.
    void startKeyLearning(const URRemote &remote, const QObject *context, std::function<void()> confirmed);
    void sendURRemoteStateRequest(int remoteId);
    // The ids of the building's library remotes bound to this item.
    void sendRemotesList();
    // "[" + codeText + "]" as ints sent as a raw TEST at once (no progress, no
    // queue); false when the text is not such a list.
    bool sendCodeRaw(const QString &codeText, int frequency);
    // Administrators and employees (agents included) may edit code sets.
    // Whether `user` (the signed-in one) may edit remotes and codes.
    static bool hasAccessToEdit(const User *user);
    // The tap: full state, the remote list, then the remote list dialog.
    void onClick() override;
    // The remote list opens: the boards on the main board's network are asked
    // for over the local link only, never through a broker; false when the
    // building has no main board.
    static bool requestNetDevices(const Building &building);

    // The board file long raw codes are written to.
    static QString rawRemotePath();

    UniversalRemoteState &fields() { return *this; }
    const UniversalRemoteState &fields() const { return *this; }

signals:
    // A learned code is complete: the last chunk's "data" map and the whole code.
    void codeCaptured(const Json &data, const std::vector<int> &codes);
    // An air conditioner's reported state ("ac").
    void acStateReported(const Json &ac);
    // The board's answer to a learn-mode switch.
    void learnModeReported(const Json &report);
    // 0 idle, 1 sending, 2 acknowledged, 3 no answer.
    void progressChanged(int progress);

protected:
    explicit UniversalRemote(const Item *plain) : Item(plain) {}

private:
    void setProgress(int value);
    // One progress timer at a time: a timer that is no longer the newest does nothing.
    void armProgressTimer(int delayMs, std::function<void()> fire);
    // Writes the raw code file through the account's session (its board files).
    bool uploadRawRemote(const Json &telegram, std::function<void(bool ok)> done) const;
    int m_timerGeneration = 0;
    QMetaObject::Connection m_keyLearning;
};
