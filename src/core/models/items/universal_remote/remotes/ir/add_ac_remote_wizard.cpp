/*
 * Leads a new remote through hand learning, with step deciding which call is accepted and where a
 * capture is filed. The lists are filled strictly in order because the control later finds codes
 * by position: off before on, then the degrees from 16 upwards.
 */
#include "models/items/universal_remote/remotes/ir/add_ac_remote_wizard.h"

#include "models/items/universal_remote/remotes/ir/ur_key_learning.h"

void ACRemoteWizard::prepare(URRemote &remote)
{
    remote.viewType = urremote::kAirConditionerView;
    remote.ac = true;
    // An existing code record is kept, so calling this again before each step loses no captures.
    if (!remote.code)
        remote.code = ACCode{};
}

bool ACRemoteWizard::chooseMode(URRemote &remote, int mode)
{
    if (step != LearnSteps::ModeSelect || mode < int(ACMode::Cool) || mode > int(ACMode::Heat))
        return false;
    prepare(remote);
    remote.code->mode = mode;
    step = LearnSteps::FanSelect;
    return true;
}

bool ACRemoteWizard::chooseFan(URRemote &remote, int fan)
{
    if (step != LearnSteps::FanSelect || fan < int(ACFan::Auto) || fan > int(ACFan::Three))
        return false;
    prepare(remote);
    remote.code->fan = fan;
    learning = true;
    step = LearnSteps::PowerOff;
    return true;
}

ACRemoteWizard::Capture ACRemoteWizard::capture(URRemote &remote, const Json &data, const std::vector<int> &codes)
{
    // The format is settled before anything is filed: on a mismatch step and temp stay put, and
    // the same key can be captured again.
    const CaptureResult format = acceptCaptureFormat(remote, data);
    // Every capture of this wizard is taken at the air conditioner's carrier.
    remote.freq = 38000;
    if (format == CaptureResult::FormatMismatch)
        return Capture::FormatMismatch;
    prepare(remote);
    ACCode &code = *remote.code;
    switch (step) {
    case LearnSteps::PowerOff:
        code.power.push_back(codes);
        step = LearnSteps::PowerOn;
        return Capture::Filed;
    case LearnSteps::PowerOn:
        code.power.push_back(codes);
        // The on code doubles as entry 0, the 16-degree code, which is why temp starts at 17.
        code.temp.push_back(codes);
        step = LearnSteps::TempSet;
        return Capture::Filed;
    case LearnSteps::TempSet:
        code.temp.push_back(codes);
        // The code for 32 is already filed here, which makes 17 entries for 16 to 32.
        if (temp >= 32) {
            step = LearnSteps::Save;
            learning = false;
        } else {
            ++temp;
        }
        return Capture::Filed;
    case LearnSteps::ModeSelect:
    case LearnSteps::FanSelect:
    case LearnSteps::Save:
        break;
    }
    return Capture::NotFiled;
}
