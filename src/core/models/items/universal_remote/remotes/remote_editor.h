#pragma once
// Editing one stored or new remote: its icon, name, region and key pad (rows
// of layouts, each row's alignment), keys filled from a code-database frame's
// buttons, and the checks before it is stored.
//
// The editor works on its own copy of the remote. The library keeps its
// record untouched until done() replaces it, so an edit that is abandoned
// (the dialog closed without done) never travels with a later upload of the
// library.
//
//   RemoteEditor e(remote, transmitter);  // region set to the transmitter's when the remote's is gone
//   e.addRow(URLayout::fromType(URLayouts::Power));
//   if (e.check() == EditorCheck::Ready) e.done(building->remotes);

#include "constants/json.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;
class BuildingRemotes;

// The alignment toggles of the row settings, counted from the start edge
// (the right edge in a right-to-left screen): start, center, spaceBetween, end.
namespace remoteedit {
inline constexpr int kAlignToggles = 4;
std::optional<RowAlign> alignOfToggle(int toggle);
// -1 for an alignment no toggle offers (spaceAround, spaceEvenly).
int toggleOf(RowAlign align);
std::array<bool, kAlignToggles> toggleSelection(RowAlign align);
// The columns still free in a row of 12 (never below 0).
int freeFlex(const URRow &row);
// The layout kinds that fit into `freeFlex` columns, in picker order (reversed
// for a radio transmitter).
std::vector<URLayouts> offeredLayouts(int freeFlex, bool radio);
// A code-database button's code: its "data" ("12, 34") read as the integers
// of a JSON array; nullopt when it does not read as integers.
std::optional<std::vector<int>> buttonCode(const Json &button);
} // namespace remoteedit

enum class EditorCheck {
    NeedsLayer,   // no rows: a warning, nothing stored
    MissingCodes, // some key without a code: ask before storing
    Ready,
};

class RemoteEditor
{
public:
    // `transmitter` may be null (then the region is left as it is).
    RemoteEditor(URRemote remote, const UniversalRemote *transmitter);
    // A copy answers no fetch the original started.
    RemoteEditor(const RemoteEditor &other) : remote(other.remote), buttons(other.buttons), loading(other.loading) {}
    RemoteEditor &operator=(const RemoteEditor &other)
    {
        remote = other.remote;
        buttons = other.buttons;
        loading = other.loading;
        return *this;
    }

    URRemote remote;           // the working copy
    std::vector<Json> buttons; // the frame's code-database buttons
    bool loading = false;      // while the buttons are fetched

    // The remote comes from a code-database frame whose buttons fill its keys.
    bool needsButtons() const { return remote.frameId > 0; }
    // POSTs getButtons for the frame, for the account; done(taken) on the
    // event loop, never once the editor has gone. While the answer is not
    // "ok" the editor stays loading.
    void fetchButtons(AccountServices &account, std::function<void(bool taken)> done = {});
    // A getButtons reply: with "msg" "ok" the buttons are taken and a remote
    // without rows gets the default pad (a power row at the start, then
    // volume, navigator and page centred). True when taken.
    bool takeButtons(const Json &reply);

    // Fills the layout's keys from the buttons (the first button whose name
    // the key's tag accepts; an unreadable code leaves the key empty).
    void fill(URLayout &layout) const;
    // Appends the filled layout to a row (false for a row that does not
    // exist); a row index equal to the row count appends a new centred row.
    bool addLayout(int row, URLayout layout);
    bool removeRow(int row);
    bool removeLayout(int row, int layout);
    bool setAlignToggle(int row, int toggle);
    int freeFlex(int row) const; // 12 for a new row (row == row count)

    EditorCheck check() const;
    // Replaces (or adds) the remote's record in the library, which uploads.
    void done(BuildingRemotes &library) const;

private:
    // What the fetch's reply lands on: gone with this editor; a copy has its own.
    std::unique_ptr<QObject> m_work = std::make_unique<QObject>();
};
