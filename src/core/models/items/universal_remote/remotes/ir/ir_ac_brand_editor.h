#pragma once
// Recording an air-conditioner frame of the remote-code database: the
// editor's button records ("Power" for the off code, "f_c_a_16"-style names
// for swing, mode, fan and degrees) and the learner that captures one
// combination for every temperature in turn. Plain rules; the dialogs do the
// drawing and the save call.

#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QString>

#include <vector>

namespace acbrand {
// The captured integers joined by ", ".
QString codesText(const std::vector<int> &codes);
// "f_c_a" and "f_c_a_".
QString combinationKey(bool swing, ACMode mode, ACFan fan);
inline QString combinationPrefix(bool swing, ACMode mode, ACFan fan)
{
    return combinationKey(swing, mode, fan) + QLatin1Char('_');
}
// The last temperature learned for a mode: 32 with a temperature, else 16.
int lastTemperature(ACMode mode);
inline constexpr int kFrequency = 38000;
inline constexpr int kMaxCodeText = 512;
} // namespace acbrand

class IRACBrandEditorModel
{
public:
    explicit IRACBrandEditorModel(std::vector<Json> buttons = {});

    std::vector<Json> buttons;        // the records as edited
    std::vector<Json> initialButtons; // as opened: the base of the save lists
    bool capturingPower = false;

    // A capture while capturingPower: replaces the "Power" records. False
    // when it was ignored.
    bool capture(const std::vector<int> &codes);
    bool hasPower() const;
    void removePower();
    bool codeExists(bool swing, ACMode mode, ACFan fan) const;
    void removeCombination(bool swing, ACMode mode, ACFan fan);
    // The learner saved: its combination is replaced by `learned`.
    void applyLearned(bool swing, ACMode mode, ACFan fan, const std::vector<Json> &learned);
    // {"insert_list", "update_list", "delete_list"}, each only when not empty.
    Json saveBody() const;

private:
    void removeWhereNameContains(const QString &part);
};

class IRACBrandLearnerModel
{
public:
    enum class Result { Ignored, Stored, Finished, TooLong };

    IRACBrandLearnerModel(bool swing = false, ACMode mode = ACMode::Cool, ACFan fan = ACFan::Auto)
        : swing(swing), mode(mode), fan(fan)
    {
    }

    bool swing;
    ACMode mode;
    ACFan fan;
    bool started = false;
    bool finished = false;
    bool paused = false; // a code too long waits for the notice to close
    int temp = 16;
    std::vector<Json> learned;

    Result capture(const std::vector<int> &codes);
    void understood() { paused = false; }
    void startAgain();
};
