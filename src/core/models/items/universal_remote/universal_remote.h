#pragma once
// An infrared or radio transmitter output of a board: it sends the codes of
// the building's stored remotes, learns codes from a remote held in front of
// it and reports an air conditioner's state and the room temperature.

#include "models/item.h"

#include <functional>
#include <vector>

struct UniversalRemoteState
{
    std::vector<Json> queue;        // the last 6 key-code maps sent, oldest first
    int capturedId = 0;             // capturedId of the last accepted learned chunk
    std::vector<int> capturedData;  // the learned code being assembled
    int temperature = 18;           // last reported, whole degrees (rounded up)
    int progress = 0;               // 0 idle, 1 sending, 2 acknowledged, 3 no answer
};

class UniversalRemote : public Item, public UniversalRemoteState
{
public:
    bool showInRegion() const override { return true; }
    // "temperature" (rounded up) whatever "com" says; "com" 1: "ac" to
    // onACState; 2: a learned-code chunk (when onCodeCaptured is set); 4: the
    // report to onLearnMode. A failing callback is swallowed.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // An empty map: the transmitter's database row carries no options.
    std::optional<Json> generateOptions() const override { return Json::object(); }

    // Appends a sent key-code map and keeps the last six.
    void addToQueue(const Json &keyCodeMap);

    std::function<void(const Json &data, const std::vector<int> &codes)> onCodeCaptured;
    std::function<void(const Json &ac)> onACState;
    std::function<void(const Json &report)> onLearnMode;
    std::function<void(int progress)> onProgressListener;

    UniversalRemoteState &fields() { return *this; }
    const UniversalRemoteState &fields() const { return *this; }

protected:
    explicit UniversalRemote(const Item *plain) : Item(plain) {}
};
