#pragma once
// Learning one numbered extra button of an air-conditioner remote learned by
// hand: the person picks the mode, the fan speed and the temperature, sets
// the unit's own remote to that state and switches it off, then on in front
// of the transmitter; the code captured when it goes on becomes the button.
// The wizard works on its own copy of the remote, so an abandoned learning
// leaves the library's remote as it was.

#include "models/items/universal_remote/remotes/ir/ur_key_learning.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

enum class ButtonLearnSteps { ModeSelect, FanSelect, TempSelect, PowerOff, PowerOn, Save };

class ACButtonLearning
{
public:
    ACButtonLearning(URRemote remote, int buttonId);

    const URRemote &remote() const { return m_remote; }
    const ACButton &button() const { return m_button; }
    ButtonLearnSteps step() const { return m_step; }
    int temp() const { return m_temp; }
    int buttonId() const { return m_button.id; }

    // Mode 1..4 (cool, dry, fan, heat) on the mode screen.
    bool chooseMode(int mode);
    // Fan 0..3 (auto, 1, 2, 3) on the fan screen.
    bool chooseFan(int fan);
    void tempUp();   // up to 32
    void tempDown(); // down to 16
    // "next step": the temperature screen files the chosen degrees; the
    // power-off screen moves to waiting for the unit to go on.
    bool next();
    // A completed capture: the format is taken on every capture (the
    // warning's case refused), the code is filed only while waiting for the
    // unit to go on; then this button replaces any of the same number, at
    // the end of the list. Throws JsonReadError on a mistyped value.
    CaptureResult captured(const Json &data, const std::vector<int> &codes);

private:
    URRemote m_remote;
    ACButton m_button;
    ButtonLearnSteps m_step = ButtonLearnSteps::ModeSelect;
    int m_temp = 16;
};
