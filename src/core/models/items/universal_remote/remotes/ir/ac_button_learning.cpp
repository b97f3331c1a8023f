/*
 * Walks from mode to fan, temperature, power off and power on, then files the captured code as a
 * button in its own copy of the remote. m_step keeps the order: a choice or a code that comes at
 * another step is turned away and leaves the step as it was.
 */
#include "models/items/universal_remote/remotes/ir/ac_button_learning.h"

#include "models/items/universal_remote/remotes/ir/ac_dialog.h"

#include <algorithm>

ACButtonLearning::ACButtonLearning(URRemote remote, int buttonId) : m_remote(std::move(remote))
{
    m_button.id = buttonId;
    // captured() reaches through code without a test, so it must exist from here on.
    if (!m_remote.code)
        m_remote.code = ACCode{};
}

bool ACButtonLearning::chooseMode(int mode)
{
    if (m_step != ButtonLearnSteps::ModeSelect || mode < int(ACMode::Cool) || mode > int(ACMode::Heat))
        return false;
    m_button.mode = mode;
    m_step = ButtonLearnSteps::FanSelect;
    return true;
}

bool ACButtonLearning::chooseFan(int fan)
{
    if (m_step != ButtonLearnSteps::FanSelect || fan < int(ACFan::Auto) || fan > int(ACFan::Three))
        return false;
    m_button.fan = fan;
    m_step = ButtonLearnSteps::TempSelect;
    return true;
}

// Works at any step, but only the value m_temp has when next() leaves TempSelect reaches the
// button.
void ACButtonLearning::tempUp() { m_temp = std::min(m_temp + 1, acdialog::kMaxTemp); }
void ACButtonLearning::tempDown() { m_temp = std::max(m_temp - 1, acdialog::kMinTemp); }

bool ACButtonLearning::next()
{
    switch (m_step) {
    case ButtonLearnSteps::TempSelect:
        m_button.temp = m_temp;
        m_step = ButtonLearnSteps::PowerOff;
        return true;
    case ButtonLearnSteps::PowerOff:
        m_step = ButtonLearnSteps::PowerOn;
        return true;
    default:
        return false;
    }
}

CaptureResult ACButtonLearning::captured(const Json &data, const std::vector<int> &codes)
{
    const CaptureResult format = acceptCaptureFormat(m_remote, data);
    if (format != CaptureResult::Stored)
        return format;
    if (m_step != ButtonLearnSteps::PowerOn)
        return CaptureResult::Ignored;
    m_button.data = codes;
    std::vector<ACButton> &buttons = m_remote.code->buttons;
    const int id = m_button.id;
    std::erase_if(buttons, [id](const ACButton &b) { return b.id == id; });
    buttons.push_back(m_button);
    // Nothing leads out of this step, so a further capture cannot replace the code just filed.
    m_step = ButtonLearnSteps::Save;
    return CaptureResult::Stored;
}
