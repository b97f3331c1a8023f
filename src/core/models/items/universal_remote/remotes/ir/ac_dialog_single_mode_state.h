#pragma once
// The air-conditioner control of a remote learned by hand: power sends the
// learned off or on code, plus and minus step the set temperature between 16
// and 32 and send that degree's code, and the numbered extra buttons 1..8
// send their own complete state (or want learning when they have no code).
// A send shows busy until the transmitter has handed the code on, for at
// most four seconds; power and the steps wait while busy.

#include "models/items/universal_remote/remotes/ir/ac_dialog.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UniversalRemote;

class ACDialogSingleModeState : public QObject
{
    Q_OBJECT
public:
    ACDialogSingleModeState(std::shared_ptr<UniversalRemote> transmitter, URRemote remote);
    ~ACDialogSingleModeState(); // dispose: the busy timer no longer fires
    ACDialogSingleModeState(const ACDialogSingleModeState &) = delete;
    ACDialogSingleModeState &operator=(const ACDialogSingleModeState &) = delete;


    const URRemote &remote() const { return m_remote; }
    // The remote the button learning hands back once it has saved it.
    void setRemote(URRemote remote);

    int temperature() const { return m_temperature; }
    int mode() const { return m_mode; }
    int fan() const { return m_fan; }
    bool off() const { return m_off; }
    bool busy() const { return m_busy; }

    void powerSwitch();
    void tempIncrease();
    void tempDecrease();
    // A tap on extra button n: true when its code was sent, false when it has
    // none yet (the view opens its learning).
    bool numbersPress(int n);
    bool hasButton(int n) const;
    // A state report's "ac" object; "swing" is not read here.
    void applyReport(const Json &ac);

    // One code with the control's values unless given.
    struct Values
    {
        std::optional<int> fan{};
        std::optional<bool> isOff{};
        std::optional<int> mode{};
        std::optional<int> temperature{};
        bool test = false;
    };
    void sendCommand(const std::vector<int> &code, const Values &values);
    void sendCommand(const std::vector<int> &code) { sendCommand(code, Values()); }

signals:
    // Every change of what the display shows (the control's redraw).
    void changed();

private:
    void setBusy(bool busy);
    std::weak_ptr<UniversalRemote> m_transmitter;
    URRemote m_remote;
    int m_temperature = acdialog::kMinTemp;
    int m_mode = 0;
    int m_fan = 0;
    bool m_off = false;
    bool m_busy = false;
    int m_timerGeneration = 0;
};
