#pragma once
// The brand tester's state: the frames (code sets) of one brand of the
// remote-code database with their test buttons, the frame on show, and which
// test code the power key sends next. The dialog around it does the calls
// and the drawing; everything here is plain rules.

#include "constants/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;

class IRBrandTester : public QObject
{
    Q_OBJECT
public:
    explicit IRBrandTester(Json brand = Json::object(), QObject *parent = nullptr);

    Json brand;                     // {"id", "name", "device_id", ...}
    bool loading = false;
    std::vector<Json> frames;       // {"id", "name", "edit_access_exp_at"}, reply order
    std::vector<Json> testButtons;  // {"frame_id", "name", "data", "frequency"}
    std::vector<Json> buttons;      // the current frame's records, once fetched
    std::optional<Json> frame;      // the frame on show
    int frameNumber = 1;
    bool powerToggle = true;

    int brandId() const;
    bool isAC() const;
    int frameId() const; // 0 without a frame
    // The current frame's position in `frames`; -1 when it has none.
    int frameIndex() const;

    // A reply of getFrames with "msg" "ok": takes its lists and keeps the
    // frame on show by id (the first frame when it is gone or there was
    // none). A list that is not a list of objects changes nothing.
    bool applyFrames(const Json &reply);
    // A reply of getButtons with "msg" "ok"; false (nothing changed) when
    // "buttons" is not a list of objects.
    bool applyButtons(const Json &reply);

    // "Not Worked": the frame after the current one in list order, counted
    // by position; false (stays) after the last.
    bool selectNextFrame();
    // A frame picked from the list.
    bool gotoFrame(int index);

    // The current frame's test buttons, in list order.
    std::vector<Json> currentTestButtons() const;
    // The test button the power key sends now (flipping the toggle when the
    // frame has two or more); none when there is nothing to send.
    std::optional<Json> takeTestButton();

    // Whether the frame's "edit_access_exp_at" (local time) lies after now.
    static bool editingEnabled(const Json &frame, const QDateTime &now);
    bool editingEnabled(const QDateTime &now) const { return frame && editingEnabled(*frame, now); }

    static int idOf(const Json &record); // 0 without an integer "id"

    // The cloud calls, for the account. `after` runs once the reply is taken
    // in (never when this tester is gone). getFrames: no reply leaves `loading` set; any
    // reply ends it, a refusal keeps the old lists.
    void getFrames(AccountServices &account, std::function<void()> after);
    // The current frame's records; `after(true)` only when the reply said
    // "ok" with a list. A failed or refused fetch ends `loading` and keeps
    // the earlier records: "Worked" must not report a frame without codes.
    void getButtons(AccountServices &account, std::function<void(bool ok)> after);
    // Database changes (administrators); `after(saved)`: saved only on "msg"
    // "ok", and then the frames are loaded again before `after` runs.
    void addFrame(AccountServices &account, const QString &name, std::function<void(bool saved)> after);
    void renameFrame(AccountServices &account, const QString &name, std::function<void(bool saved)> after);
    void setEditingAccess(AccountServices &account, bool active, std::function<void(bool saved)> after);

private:
    void reloadAfter(AccountServices &account, bool saved, std::function<void(bool saved)> after);
};
