/*
 * Walks through the code sets of one brand: cloud replies are checked and copied into public
 * lists, and selection and test-button choice then work on those lists alone. getFrames fills the
 * frames and test buttons and settles which frame is on show; moving between frames and
 * takeTestButton depend on that. Records stay raw Json, so fields are type-checked at each use.
 * Changes to the database go out first and, once saved, come back through getFrames, so the lists
 * are not edited locally.
 */
#include "services/ir_brand_tester.h"

#include "models/items/universal_remote/remotes/ur_remote.h"
#include "services/remote_code_cloud.h"

namespace {

// An empty array passes; a missing key, another type or a single non-object element fails. Callers
// rely on this before indexing a const reply, where a missing key would be undefined behaviour.
bool _testerListOfObjects(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    if (it == reply.end() || !it->is_array())
        return false;
    for (const Json &e : *it)
        if (!e.is_object())
            return false;
    return true;
}

} // namespace

IRBrandTester::IRBrandTester(Json brand, QObject *parent) : QObject(parent), brand(std::move(brand)) {}

int IRBrandTester::idOf(const Json &record)
{
    if (!record.is_object())
        return 0;
    const auto it = record.find("id");
    // Only a Json integer counts: 12 gives 12, while "12" and 12.0 both give 0.
    return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
}

int IRBrandTester::brandId() const { return idOf(brand); }

bool IRBrandTester::isAC() const
{
    const auto it = brand.is_object() ? brand.find("device_id") : brand.end();
    return brand.is_object() && it != brand.end() && it->is_number_integer()
        && it->get<int>() == remote_code_cloud::kAirConditionerDevice;
}

int IRBrandTester::frameId() const { return frame ? idOf(*frame) : 0; }

int IRBrandTester::frameIndex() const
{
    if (!frame)
        return -1;
    // Whole-record equality goes first, so records that share an id, or have none and all read as
    // 0, are still told apart. The id search below finds a frame whose other fields changed.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == *frame)
            return int(i);
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (idOf(frames[i]) == frameId())
            return int(i);
    return -1;
}

bool IRBrandTester::applyFrames(const Json &reply)
{
    // Both lists are checked before either is assigned, so a bad "testButtons" cannot leave new
    // frames beside old buttons.
    if (!reply.is_object() || !_testerListOfObjects(reply, "frames") || !_testerListOfObjects(reply, "testButtons"))
        return false;
    frames.assign(reply["frames"].begin(), reply["frames"].end());
    testButtons.assign(reply["testButtons"].begin(), reply["testButtons"].end());
    // An empty list still counts as taken; `frame` stays untouched, since front() needs an
    // element.
    if (frames.empty())
        return true;
    if (!frame) {
        frame = frames.front();
        return true;
    }
    const int id = frameId();
    for (const Json &f : frames)
        if (idOf(f) == id) {
            // Takes the fresh record, so a new name or editing expiry shows up although the id is
            // the same.
            frame = f;
            return true;
        }
    frame = frames.front();
    return true;
}

bool IRBrandTester::applyButtons(const Json &reply)
{
    if (!reply.is_object() || !_testerListOfObjects(reply, "buttons"))
        return false;
    buttons.assign(reply["buttons"].begin(), reply["buttons"].end());
    return true;
}

bool IRBrandTester::selectNextFrame()
{
    const int at = frameIndex();
    if (at < 0 || at + 1 >= int(frames.size()))
        return false;
    frame = frames[std::size_t(at + 1)];
    // `frameNumber` counts from 1. From position 0 of 3, frames[1] is chosen and the number
    // becomes 2; at position 2 the check above stops, as 2 + 1 >= 3.
    frameNumber = at + 2;
    return true;
}

bool IRBrandTester::gotoFrame(int index)
{
    if (index < 0 || index >= int(frames.size()))
        return false;
    frame = frames[std::size_t(index)];
    frameNumber = index + 1;
    return true;
}

std::vector<Json> IRBrandTester::currentTestButtons() const
{
    std::vector<Json> t;
    if (!frame)
        return t;
    const int id = frameId();
    for (const Json &b : testButtons) {
        const auto it = b.find("frame_id");
        if (it != b.end() && it->is_number_integer() && it->get<int>() == id)
            t.push_back(b);
    }
    return t;
}

std::optional<Json> IRBrandTester::takeTestButton()
{
    const std::vector<Json> t = currentTestButtons();
    if (t.empty())
        return std::nullopt;
    // A lone button is sent on each press and leaves the toggle alone.
    if (t.size() < 2)
        return t.front();
    const std::string off = urremote::acOffName().toStdString();
    for (const Json &b : t) {
        const auto it = b.find("name");
        const bool isOff = it != b.end() && it->is_string() && it->get<std::string>() == off;
        // `powerToggle` true picks the button bearing the off name, false the first one without
        // it. With off, A, B and the toggle at true, successive presses send off, A, off.
        if (isOff == powerToggle) {
            powerToggle = !powerToggle;
            return b;
        }
    }
    return std::nullopt;
}

bool IRBrandTester::editingEnabled(const Json &frame, const QDateTime &now)
{
    const auto it = frame.is_object() ? frame.find("edit_access_exp_at") : frame.end();
    if (!frame.is_object() || it == frame.end() || !it->is_string())
        return false;
    const QString text = QString::fromStdString(it->get<std::string>());
    QDateTime end = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Second try for ISO text, such as a "T" between date and time. Text neither format can read
    // leaves editing disabled, as does an expiry equal to `now`.
    if (!end.isValid())
        end = QDateTime::fromString(text, Qt::ISODate);
    return end.isValid() && end > now;
}

void IRBrandTester::getFrames(AccountServices &account, std::function<void()> after)
{
    loading = true;
    remote_code_cloud::getFrames(account, this, brandId(), isAC(),
                                 [this, after = std::move(after)](remote_code_cloud::Outcome o, const Json &r) {
                                     if (o == remote_code_cloud::Outcome::Failed)
                                         return; // the busy indicator stays, as after any failed request
                                     // A refusal, or an "ok" reply whose lists applyFrames
                                     // rejects, keeps the old lists, yet loading still ends and
                                     // `after` runs.
                                     if (o == remote_code_cloud::Outcome::Ok)
                                         applyFrames(r);
                                     loading = false;
                                     if (after)
                                         after();
                                 });
}

void IRBrandTester::getButtons(AccountServices &account, std::function<void(bool ok)> after)
{
    // Without a frame the answer comes at once, before the call returns, and `loading` is not
    // touched.
    if (!frame) {
        if (after)
            after(false);
        return;
    }
    loading = true;
    remote_code_cloud::getButtons(account, this, frameId(),
                                  [this, after = std::move(after)](remote_code_cloud::Outcome o, const Json &r) {
                                      const bool ok = o == remote_code_cloud::Outcome::Ok && applyButtons(r);
                                      // Cleared before `after` runs, so the callback sees the
                                      // tester idle and may start another request.
                                      loading = false;
                                      if (after)
                                          after(ok);
                                  });
}

void IRBrandTester::reloadAfter(AccountServices &account, bool saved, std::function<void(bool saved)> after)
{
    if (!saved) {
        if (after)
            after(false);
        return;
    }
    // The `true` speaks for the save alone: a refused reload still reports it, with the earlier
    // lists in place.
    getFrames(account, [after = std::move(after)] {
        if (after)
            after(true);
    });
}

void IRBrandTester::addFrame(AccountServices &account, const QString &name, std::function<void(bool saved)> after)
{
    // Passes 0 where renameFrame passes the id of an existing frame. `account` is captured by
    // reference for the reload, so it must outlive the request.
    remote_code_cloud::setFrame(account, this, brandId(), 0, name,
                                [this, &account, after = std::move(after)](bool saved) {
                                    reloadAfter(account, saved, after);
                                });
}

void IRBrandTester::renameFrame(AccountServices &account, const QString &name, std::function<void(bool saved)> after)
{
    if (!frame) {
        if (after)
            after(false);
        return;
    }
    remote_code_cloud::setFrame(account, this, brandId(), frameId(), name,
                                [this, &account, after = std::move(after)](bool saved) {
                                    reloadAfter(account, saved, after);
                                });
}

void IRBrandTester::setEditingAccess(AccountServices &account, bool active, std::function<void(bool saved)> after)
{
    // The access belongs to the frame on show, so without one nothing is sent and `after(false)`
    // runs immediately.
    if (!frame) {
        if (after)
            after(false);
        return;
    }
    remote_code_cloud::setEditingAccess(account, this, frameId(), active,
                                        [this, &account, after = std::move(after)](bool saved) {
                                            reloadAfter(account, saved, after);
                                        });
}
