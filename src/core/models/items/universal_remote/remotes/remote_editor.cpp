/*
 * Holds the row arithmetic and the edits behind a remote's key pad. Buttons arrive through
 * fetchButtons and takeButtons, which stores them and may build a default pad; from then on
 * addLayout runs a new layout through fill, so its keys pick up codes by button name. Layouts
 * added before the buttons arrive are not filled afterwards. The edits change only the working
 * copy, and done hands its record to the library without calling check, so the caller has to ask
 * first.
 */
#include "models/items/universal_remote/remotes/remote_editor.h"

#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/region.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace remoteedit {
// Toggle order is not the enum's order: urremote's name table, indexed by RowAlign, has end in
// second place, while toggle 1 is center. A cast in place of this switch would pick the wrong
// alignment.
std::optional<RowAlign> alignOfToggle(int toggle)
{
    switch (toggle) {
    case 0: return RowAlign::start;
    case 1: return RowAlign::center;
    case 2: return RowAlign::spaceBetween;
    case 3: return RowAlign::end;
    default: return std::nullopt;
    }
}

// Searches alignOfToggle for the inverse, so the pairing of toggles and alignments is written down
// once.
int toggleOf(RowAlign align)
{
    for (int i = 0; i < kAlignToggles; ++i)
        if (alignOfToggle(i) == align)
            return i;
    return -1;
}

std::array<bool, kAlignToggles> toggleSelection(RowAlign align)
{
    std::array<bool, kAlignToggles> s{};
    const int t = toggleOf(align);
    if (t >= 0)
        s[std::size_t(t)] = true;
    return s;
}

// Negative flexes count as 0, so they cannot free up columns. Layouts of 3 and 6 leave 3; layouts
// of 9 and 6 add up to 15, which is capped at 12 and leaves 0.
int freeFlex(const URRow &row)
{
    long used = 0;
    for (const URLayout &l : row.layouts)
        used += std::max(0, l.flex);
    return int(std::max(0L, 12 - std::min(used, 12L)));
}

std::vector<URLayouts> offeredLayouts(int freeFlex, bool radio)
{
    std::vector<URLayouts> out;
    for (URLayouts kind : url::pickerOrder(radio))
        if (URLayout::fromType(kind).flex <= freeFlex)
            out.push_back(kind);
    return out;
}

std::optional<std::vector<int>> buttonCode(const Json &button)
{
    if (!button.is_object())
        return std::nullopt;
    const auto data = button.find("data");
    if (data == button.end() || !data->is_string())
        return std::nullopt;
    // The brackets turn the bare text into a JSON array: "12, 34" is parsed as [12, 34]. An empty
    // text becomes [] and gives an empty code, not nullopt.
    const std::optional<Json> list = json::parse("[" + data->get<std::string>() + "]");
    if (!list || !list->is_array())
        return std::nullopt;
    std::vector<int> code;
    for (const Json &v : *list) {
        // One bad value rejects the whole code, since a code with a value dropped would be a
        // different code.
        if (!v.is_number_integer())
            return std::nullopt;
        const auto n = v.get<long long>();
        // The range is tested on the wide type, because after the cast to int an oversized value
        // could no longer be told apart.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        code.push_back(int(n));
    }
    return code;
}
} // namespace remoteedit

RemoteEditor::RemoteEditor(URRemote r, const UniversalRemote *transmitter) : remote(std::move(r))
{
    if (!transmitter)
        return;
    const std::shared_ptr<Building> building = transmitter->getBuilding();
    if (building && !building->findRegion(remote.regionId))
        remote.regionId = transmitter->region_id;
}

void RemoteEditor::fetchButtons(AccountServices &account, std::function<void(bool)> done)
{
    loading = true;
    // m_work is the request's owner, which keeps the captured this from being used after the
    // editor is destroyed.
    auto api = ApiManager::create(account, m_work.get(), Urls::getIRButtons, true,
                                  Json{{"frame_id", std::to_string(remote.frameId)}});
    api->connect([this, done](const QString &text) {
        const std::optional<Json> reply = json::parse(text);
        const bool taken = reply && takeButtons(*reply);
        if (done)
            done(taken);
    });
}

bool RemoteEditor::takeButtons(const Json &reply)
{
    // A reply without "msg" compares as null and is refused like any other that is not "ok". An
    // "ok" reply without a "buttons" array is still taken, with an empty list.
    if (!reply.is_object() || reply.value("msg", Json()) != Json("ok"))
        return false;
    std::vector<Json> list;
    const auto b = reply.find("buttons");
    if (b != reply.end() && b->is_array())
        list.assign(b->begin(), b->end());
    // This has to come before the addLayout calls, whose fill step reads the member.
    buttons = std::move(list);
    loading = false;
    if (remote.rows.empty()) {
        // The row is pushed by hand because addLayout would create a centred one, and this row
        // starts at the edge.
        URRow power;
        power.align = RowAlign::start;
        remote.rows.push_back(power);
        addLayout(0, URLayout::fromType(URLayouts::Power));
        URRow media;
        media.align = RowAlign::center;
        remote.rows.push_back(media);
        addLayout(1, URLayout::fromType(URLayouts::Volume));
        addLayout(1, URLayout::fromType(URLayouts::Navigator));
        addLayout(1, URLayout::fromType(URLayouts::Page));
    }
    return true;
}

void RemoteEditor::fill(URLayout &layout) const
{
    for (URKey &key : layout.keys) {
        const QStringList names = urkey::tags(key.tag);
        for (const Json &button : buttons) {
            if (!button.is_object())
                continue;
            const auto name = button.find("name");
            if (name == button.end() || !name->is_string()
                || !names.contains(QString::fromStdString(name->get<std::string>())))
                continue;
            // The search ends at the first button with an accepted name, even when its code does
            // not read; a later button of the same name is not tried.
            if (std::optional<std::vector<int>> code = remoteedit::buttonCode(button))
                key.data = std::move(*code);
            break;
        }
    }
}

bool RemoteEditor::addLayout(int row, URLayout layout)
{
    // With 2 rows, index 2 appends a third row and index 3 is refused.
    if (row < 0 || std::size_t(row) > remote.rows.size())
        return false;
    if (std::size_t(row) == remote.rows.size())
        remote.rows.push_back(URRow{RowAlign::center, {}});
    // Filling comes before the move, while the local layout still holds its keys.
    fill(layout);
    remote.rows[std::size_t(row)].layouts.push_back(std::move(layout));
    return true;
}

// The rows below move up by one, so a row index held by the caller has to be looked up again.
bool RemoteEditor::removeRow(int row)
{
    if (row < 0 || std::size_t(row) >= remote.rows.size())
        return false;
    remote.rows.erase(remote.rows.begin() + row);
    return true;
}

// Taking out the last layout leaves an empty row standing; removeRow is what deletes it.
bool RemoteEditor::removeLayout(int row, int layout)
{
    if (row < 0 || std::size_t(row) >= remote.rows.size())
        return false;
    auto &layouts = remote.rows[std::size_t(row)].layouts;
    if (layout < 0 || std::size_t(layout) >= layouts.size())
        return false;
    layouts.erase(layouts.begin() + layout);
    return true;
}

bool RemoteEditor::setAlignToggle(int row, int toggle)
{
    const std::optional<RowAlign> align = remoteedit::alignOfToggle(toggle);
    if (!align || row < 0 || std::size_t(row) >= remote.rows.size())
        return false;
    remote.rows[std::size_t(row)].align = *align;
    return true;
}

int RemoteEditor::freeFlex(int row) const
{
    if (row >= 0 && std::size_t(row) < remote.rows.size())
        return remoteedit::freeFlex(remote.rows[std::size_t(row)]);
    return 12;
}

EditorCheck RemoteEditor::check() const
{
    // A row counts as a layer even without layouts, and it has no keys whose codes could be
    // missing.
    if (remote.rows.empty())
        return EditorCheck::NeedsLayer;
    for (const URRow &row : remote.rows)
        for (const URLayout &l : row.layouts)
            for (const URKey &k : l.keys)
                if (k.data.empty())
                    return EditorCheck::MissingCodes;
    return EditorCheck::Ready;
}

void RemoteEditor::done(BuildingRemotes &library) const
{
    const Json record = remote.toJson();
    // An empty object is toJson's sign of failure; saving it would put a blank record into the
    // library.
    if (record.empty()) {
        qWarning().noquote() << "remote" << remote.id << "could not be written; not stored";
        return;
    }
    library.saveRemote(record);
}
