#pragma once
// Teaching a new air-conditioner remote its codes by hand: one mode and one
// fan speed, the off and on codes, then one code per degree from 17 up to
// 32 (the on code is the 16-degree code). Plain rules on the remote; the
// dialog hears the transmitter's captures and stores the remote.

#include "models/items/universal_remote/remotes/ur_remote.h"

enum class LearnSteps { ModeSelect, FanSelect, PowerOff, PowerOn, TempSet, Save };

class ACRemoteWizard
{
public:
    enum class Capture { NotFiled, Filed, FormatMismatch };

    LearnSteps step = LearnSteps::ModeSelect;
    int temp = 17;
    bool learning = false;

    // At opening: the air-conditioner picture and the ac flag.
    static void prepare(URRemote &remote);
    // mode 1..4 (cool, dry, fan, heat); false for anything else or out of step.
    bool chooseMode(URRemote &remote, int mode);
    // fan 0..3; starts learning.
    bool chooseFan(URRemote &remote, int fan);
    // A completed capture: frequency 38000, the format (settled by the first
    // capture that reports one), a coded remote's timings, then the code by
    // the step. Throws JsonReadError for a value of the wrong type.
    Capture capture(URRemote &remote, const Json &data, const std::vector<int> &codes);
    // Done is offered from the temperature step on.
    bool canFinish() const { return step == LearnSteps::TempSet || step == LearnSteps::Save; }
};
