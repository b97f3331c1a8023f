#pragma once
// The air-conditioner control of a remote from the code database: its
// buttons hold one code per complete state ("f_c_a_16": swing off, cool, fan
// auto, 16 degrees) and maybe an off code "Power". The control moves its
// state only to states the set holds a code for and sends that state's code.

#include "models/items/universal_remote/remotes/ir/ac_dialog.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class UniversalRemote;

struct ACStateName
{
    bool swing = false;
    ACMode mode = ACMode::Auto;
    ACFan fan = ACFan::Auto;
    int temp = acdialog::kMinTemp;
};

class ACDialogMultiModeState : public QObject
{
    Q_OBJECT
public:
    // Starts from the first button that names a state (the first button
    // normally does); 16 degrees, auto mode and fan, swing off without one.
    ACDialogMultiModeState(std::shared_ptr<UniversalRemote> transmitter, URRemote remote);


    // A button's "name" read as a state; nothing for "Power" or a name whose
    // mode or fan code is unknown.
    static std::optional<ACStateName> decodeButtonName(const Json &button);
    bool buttonExists(ACFan fan, ACMode mode, bool swing, int temperature) const;

    const URRemote &remote() const { return m_remote; }
    int temperature() const { return m_temperature; }
    ACMode mode() const { return m_mode; }
    ACFan fan() const { return m_fan; }
    bool swing() const { return m_swing; }
    bool off() const { return m_off; }

    void increase();
    void decrease();
    void modeChange();
    void fanChange();
    void swingChange();
    void powerSwitch();
    // A state report's "ac" object; a mode or fan index without an entry
    // makes the whole report count as malformed.
    void applyReport(const Json &ac);
    // The current state's code (or "Power" when off and the set has it);
    // false when nothing was sent.
    bool sendCommand(std::optional<bool> isOff = std::nullopt, std::optional<int> temperature = std::nullopt);

signals:
    // Every change of what the display shows (the control's redraw).
    void changed();

private:
    const Json *find(const QString &name) const;
    std::weak_ptr<UniversalRemote> m_transmitter;
    URRemote m_remote;
    int m_temperature = acdialog::kMinTemp;
    ACMode m_mode = ACMode::Auto;
    ACFan m_fan = ACFan::Auto;
    bool m_swing = false;
    bool m_off = false;
};
