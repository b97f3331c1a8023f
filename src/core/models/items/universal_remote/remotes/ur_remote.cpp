/*
 * Reads, writes and creates stored remotes, and holds the tables that tie type, alignment,
 * air-conditioner state and icon values to their texts. fromJson builds a remote from the outside
 * in: remote, rows, layouts and keys, and an exception at any depth abandons the whole remote.
 * toJson writes the same tree back and returns an empty object when it fails, which callers test
 * for. New remotes get their id from create or createId, which compare it with the library passed
 * in. The library itself is raw JSON and is not changed here.
 */
#include "models/items/universal_remote/remotes/ur_remote.h"

#include "models/building.h"
#include "models/building_remotes.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"

#include <QRandomGenerator>

#include <array>

namespace {
// Both tables are indexed by the enum's value, and their strings are what records store. A changed
// order or spelling would make existing records read as something else or not at all.
constexpr std::array<const char *, 3> kTypeNames = {"IR", "RF", "Both"};
constexpr std::array<const char *, 6> kAlignNames = {"start", "end", "center",
                                                     "spaceBetween", "spaceAround", "spaceEvenly"};

// The position found is cast straight to the enum by the callers; -1 means no entry matches
// exactly, case included.
template <std::size_t N>
int indexOf(const std::array<const char *, N> &names, const QString &n)
{
    for (std::size_t i = 0; i < N; ++i)
        if (n == QLatin1String(names[i]))
            return int(i);
    return -1;
}

// Reads a list of codes, each a list of ints. A null code inside the list becomes an empty code
// and keeps its place, so the codes after it keep their positions.
std::vector<std::vector<int>> optCodeLists(const Json &j, const char *key)
{
    std::vector<std::vector<int>> out;
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return out;
    if (!it->is_array())
        throw JsonReadError(std::string(key) + " is not a list");
    for (const Json &code : *it) {
        // optIntList looks values up by key, so each code is wrapped in a small object to get the
        // same checks as a plain list.
        Json holder = Json::object();
        holder["c"] = code;
        out.push_back(urjson::optIntList(holder, "c"));
    }
    return out;
}

Json codeLists(const std::vector<std::vector<int>> &lists)
{
    Json j = Json::array();
    for (const auto &l : lists)
        j.push_back(urjson::intList(l));
    return j;
}

// Compares ids on the raw records, so a remote too damaged for fromJson still keeps its id
// reserved.
bool libraryHas(const std::vector<Json> &library, const QString &id)
{
    for (const Json &r : library)
        if (BuildingRemotes::remoteId(r) == id)
            return true;
    return false;
}
} // namespace

namespace urremote {
QString name(RemoteType type) { return QString::fromLatin1(kTypeNames[std::size_t(type)]); }

std::optional<RemoteType> remoteTypeOf(const QString &n)
{
    const int i = indexOf(kTypeNames, n);
    return i < 0 ? std::nullopt : std::optional<RemoteType>(RemoteType(i));
}

QString name(RowAlign align) { return QString::fromLatin1(kAlignNames[std::size_t(align)]); }

std::optional<RowAlign> alignOf(const QString &n)
{
    const int i = indexOf(kAlignNames, n);
    return i < 0 ? std::nullopt : std::optional<RowAlign>(RowAlign(i));
}

QString modeTitle(ACMode mode)
{
    static const std::array<const char *, 6> titles = {"Auto", "Cool", "Dry", "Fan", "Heat", "unknown"};
    return QString::fromLatin1(titles[std::size_t(mode)]);
}

QString modeCode(ACMode mode)
{
    static const std::array<const char *, 6> codes = {"a", "c", "d", "f", "h", "u"};
    return QString::fromLatin1(codes[std::size_t(mode)]);
}

// Cool, Dry and Heat are among the modes that return true.
bool modeHasTemperature(ACMode mode) { return mode != ACMode::Auto && mode != ACMode::Fan; }

QString fanTitle(ACFan fan) { return fan == ACFan::Auto ? QStringLiteral("Auto") : QString::number(int(fan)); }
QString fanCode(ACFan fan) { return fan == ACFan::Auto ? QStringLiteral("a") : QString::number(int(fan)); }

// Joins swing, mode, fan and temperature with underscores: swing on, Cool, a fan of value 2 and 24
// degrees give "t_c_2_24". The temperature is appended for every mode, also where
// modeHasTemperature is false, so callers need the same temp to get the same name again.
QString acStateName(bool swing, ACMode mode, ACFan fan, int temp)
{
    return QStringList{swing ? QStringLiteral("t") : QStringLiteral("f"), modeCode(mode), fanCode(fan),
                       QString::number(temp)}
        .join(QLatin1Char('_'));
}

// The table of icons and control kinds, one row per viewType. A row's place is its viewType minus
// 1, which remoteSubtype uses to index without a search. A new subtype goes at the end, and
// kRemoteSubtypeCount has to grow with it.
const std::array<RemoteSubtype, kRemoteSubtypeCount> &remoteSubtypes()
{
    using C = RemoteControl;
    static constexpr std::array<RemoteSubtype, kRemoteSubtypeCount> rows = {{
        {1, "TV", C::KeyPad},
        {2, "TVBox", C::KeyPad},
        {3, "Projector", C::KeyPad},
        {4, "DVDPlayer", C::KeyPad},
        {5, "Bluray", C::KeyPad},
        {6, "Remote", C::KeyPad},
        {7, "HomeTheater", C::KeyPad},
        {8, "SoundBar", C::KeyPad},
        {kAirConditionerView, "AirConditioner", C::AirConditioner},
        {10, "TableLamp", C::KeyPad},
        {11, "DeskLamp", C::KeyPad},
        {12, "Chandelier", C::KeyPad},
        {13, "Socket", C::KeyPad},
        {14, "Switch", C::KeyPad},
        {15, "FanStand", C::KeyPad},
        {16, "Garage", C::KeyPad},
        {17, "Curtain_H_5", C::KeyPad},
        {18, "Curtain_V_4", C::KeyPad},
        {kRadioRemoteView, "RFRemote", C::KeyPad},
    }};
    // Checked while compiling: a swapped or left-out row stops the build instead of giving remotes
    // a wrong picture. Rows left unfilled by too large a count have viewType 0 and fail here as
    // well.
    static_assert([] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].viewType != int(i) + 1)
                return false;
        return true;
    }(), "the remote subtypes stand in viewType order");
    return rows;
}

// Null for a viewType outside the table. Otherwise the pointer is into the static table, so it
// stays valid and must not be deleted. For example, 16 reads index 15, the "Garage" row.
const RemoteSubtype *remoteSubtype(int viewType)
{
    if (viewType < 1 || viewType > kRemoteSubtypeCount)
        return nullptr;
    return &remoteSubtypes()[std::size_t(viewType - 1)];
}

// A viewType without a row is handled as a key pad, so a stored remote with an unfamiliar number
// can still be shown.
RemoteControl remoteControl(int viewType)
{
    const RemoteSubtype *row = remoteSubtype(viewType);
    return row ? row->control : RemoteControl::KeyPad;
}

QString iconImage(int viewType)
{
    const RemoteSubtype *row = remoteSubtype(viewType);
    return row ? QString::fromLatin1(row->picture) : QStringLiteral("Remote");
}

// Lists the viewTypes on offer, upwards for infrared and downwards for radio. The air conditioner
// is left out unless asked for.
std::vector<int> iconChoices(bool radio, bool airConditioner)
{
    std::vector<int> out;
    for (int i = 1; i <= kRadioRemoteView; ++i) {
        // Mirrors the index: with kRadioRemoteView at 19, i = 1 gives 19 and i = 19 gives 1, so
        // the radio remote's own icon comes first.
        const int viewType = radio ? kRadioRemoteView + 1 - i : i;
        if (remoteControl(viewType) != RemoteControl::AirConditioner || airConditioner)
            out.push_back(viewType);
    }
    return out;
}
} // namespace urremote

// Spreads a row's layouts over 12 columns by adding spacer cells. A cell holds the layout's index
// and its flex; index -1 marks a spacer. Layouts that fill or exceed the 12 columns come back
// without spacers, so the alignment then has no effect.
std::vector<RowCell> layoutsContent(RowAlign align, const std::vector<int> &flexes)
{
    std::vector<RowCell> cells;
    // Summed in a wider type than int, so large stored flexes cannot overflow the total.
    long long used = 0;
    for (std::size_t i = 0; i < flexes.size(); ++i) {
        cells.push_back({int(i), flexes[i]});
        used += flexes[i];
    }
    const long long free = 12 - used;
    if (free <= 0)
        return cells;
    const bool oneSided = align == RowAlign::start || align == RowAlign::end;
    // A one-sided row puts all the free space into one spacer, other rows split it in two. A
    // single layout of 4 leaves 8: start adds one spacer of 8, center adds 4 on each side. The
    // division rounds down, so a layout of 3 leaves 9 and gets two spacers of 4, together 11
    // columns.
    const int share = int(oneSided ? free : free / 2);
    const RowCell spacer{-1, share};
    switch (align) {
    case RowAlign::start:
        cells.push_back(spacer);
        break;
    case RowAlign::end:
        cells.insert(cells.begin(), spacer);
        break;
    case RowAlign::spaceBetween:
        if (cells.empty()) {
            cells = {spacer, spacer};
        } else if (cells.size() == 1) {
            // A single layout has no neighbour to be kept apart from, so both spacers follow it
            // and it stays at the start.
            cells.push_back(spacer);
            cells.push_back(spacer);
        } else {
            // One spacer goes after the first layout and one before the last. Two layouts of 3
            // become 3, 3, 3, 3 with the middle two as spacers; of three layouts, the middle one
            // gets a spacer on each side. The iterators are taken anew for the second insert
            // because the first one invalidates them.
            cells.insert(cells.begin() + 1, spacer);
            cells.insert(cells.end() - 1, spacer);
        }
        break;
    // center, spaceAround and spaceEvenly are drawn alike, with one spacer at each end.
    default:
        cells.insert(cells.begin(), spacer);
        cells.push_back(spacer);
        break;
    }
    return cells;
}

// ----- Row -----

std::vector<RowCell> URRow::cells() const
{
    // Flexes are collected in layout order, so a cell's index can be used directly on layouts.
    std::vector<int> flexes;
    for (const URLayout &l : layouts)
        flexes.push_back(l.flex);
    return layoutsContent(align, flexes);
}

// The align is required and has to be a known name, while absent or null layouts give an empty
// row. An error in one layout passes through and fails the row.
URRow URRow::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a row is not a record");
    URRow r;
    const std::optional<RowAlign> align = urremote::alignOf(json::reqString(j, "align"));
    if (!align)
        throw JsonReadError("a row's align is not an arrangement");
    r.align = *align;
    auto layouts = j.find("layouts");
    if (layouts != j.end() && !layouts->is_null()) {
        if (!layouts->is_array())
            throw JsonReadError("a row's layouts are not a list");
        for (const Json &l : *layouts)
            r.layouts.push_back(URLayout::fromJson(l));
    }
    return r;
}

Json URRow::toJson() const
{
    try {
        Json j = Json::object();
        j["align"] = urremote::name(align).toStdString();
        Json list = Json::array();
        for (const URLayout &l : layouts)
            list.push_back(l.toJson());
        j["layouts"] = std::move(list);
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}

// ----- Air-conditioner codes -----

ACButton ACButton::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("an air-conditioner button is not a record");
    ACButton b;
    b.data = urjson::optIntList(j, "data");
    b.mode = json::optInt(j, "mode");
    b.fan = json::optInt(j, "fan");
    b.temp = json::optInt(j, "temp");
    b.id = json::optInt(j, "id");
    return b;
}

Json ACButton::toJson() const
{
    try {
        Json j = Json::object();
        j["data"] = urjson::intList(data);
        j["id"] = id;
        j["mode"] = mode;
        j["temp"] = temp;
        j["fan"] = fan;
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}

ACCode ACCode::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("an air-conditioner code is not a record");
    ACCode c;
    // Power and temp are lists of whole codes, so they go through optCodeLists, not optIntList.
    c.power = optCodeLists(j, "power");
    c.temp = optCodeLists(j, "temp");
    auto buttons = j.find("buttons");
    if (buttons != j.end() && !buttons->is_null()) {
        if (!buttons->is_array())
            throw JsonReadError("buttons is not a list");
        for (const Json &b : *buttons)
            c.buttons.push_back(ACButton::fromJson(b));
    }
    c.mode = json::optInt(j, "mode");
    c.fan = json::optInt(j, "fan");
    return c;
}

Json ACCode::toJson() const
{
    try {
        Json j = Json::object();
        j["power"] = codeLists(power);
        j["temp"] = codeLists(temp);
        Json list = Json::array();
        for (const ACButton &b : buttons)
            list.push_back(b.toJson());
        j["buttons"] = std::move(list);
        j["mode"] = mode;
        j["fan"] = fan;
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}

// ----- Remote -----

QString URRemote::newId(const std::vector<Json> &library)
{
    // Draws until an id is free, which ends as long as the library does not hold all 8999999
    // possible ids. Ids are compared as text, the form in which a remote keeps them.
    for (;;) {
        const QString id = QString::number(1000000 + QRandomGenerator::global()->bounded(8999999));
        if (!libraryHas(library, id))
            return id;
    }
}

void URRemote::createId(const std::vector<Json> &library) { id = newId(library); }

// Sets the name, the id and the ties to building, transmitter and region; the other fields keep
// their defaults. The id is unique only against the library passed in, and an empty one rules
// nothing out.
URRemote URRemote::create(int buildingId, int itemId, const QString &name, int regionId,
                          const std::vector<Json> &library)
{
    URRemote r;
    r.buildingId = buildingId;
    r.itemId = itemId;
    r.name = name;
    r.regionId = regionId;
    r.createId(library);
    return r;
}

URRemote URRemote::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a remote is not a record");
    URRemote r;
    // The fields read with the req helpers must be in the record; those read with opt helpers
    // further down may be left out.
    r.itemId = json::reqInt(j, "itemId");
    r.viewType = json::reqInt(j, "viewType");
    r.brandId = json::reqInt(j, "brandId");
    r.frameId = json::reqInt(j, "frameId");
    r.regionId = json::reqInt(j, "regionId");
    r.buildingId = json::reqInt(j, "buildingId");
    r.freq = json::reqInt(j, "freq");
    r.version = json::reqInt(j, "version");
    r.name = json::reqString(j, "name");
    r.typeName = json::reqString(j, "typeName");
    r.brand = json::reqString(j, "brand");
    r.frameName = json::reqString(j, "frameName");
    r.learn = json::reqBool(j, "learn");
    r.loaded = json::reqBool(j, "loaded");
    r.hasFooter = json::reqBool(j, "hasFooter");
    r.id = BuildingRemotes::remoteId(j);
    // A record without a type counts as infrared, but a type with an unknown name is refused, not
    // replaced by the default.
    const QString type = json::optString(j, "type", QStringLiteral("IR"));
    const std::optional<RemoteType> t = urremote::remoteTypeOf(type);
    if (!t)
        throw JsonReadError("a remote's type is not IR, RF or Both");
    r.type = *t;
    r.bits = json::optInt(j, "bits");
    r.header = urjson::optIntList(j, "header");
    r.one = urjson::optIntList(j, "one");
    r.zero = urjson::optIntList(j, "zero");
    r.footer = urjson::optIntList(j, "footer");
    r.isRaw = json::optBool(j, "isRaw");
    r.deepLearn = json::optBool(j, "deepLearn");
    r.ac = json::optBool(j, "ac");
    auto acButtons = j.find("acButtons");
    if (acButtons != j.end() && !acButtons->is_null()) {
        if (!acButtons->is_array())
            throw JsonReadError("acButtons is not a list");
        // These buttons are kept as raw JSON and toJson writes them back as they came, so their
        // contents are not checked here.
        for (const Json &b : *acButtons)
            r.acButtons.push_back(b);
    }
    auto code = j.find("code");
    if (code == j.end() || code->is_null())
        r.code.reset();
    else
        r.code = ACCode::fromJson(*code);
    auto rows = j.find("rows");
    if (rows != j.end() && !rows->is_null()) {
        if (!rows->is_array())
            throw JsonReadError("rows is not a list");
        for (const Json &row : *rows)
            r.rows.push_back(URRow::fromJson(row));
    }
    // Not stored, but worked out on each read: a learned key, a frame, air-conditioner buttons or
    // a non-empty code mean the remote already holds codes in some format. It has to come after
    // the rows, code and buttons are read, since it looks at all of them. A remote with none of
    // these stays open to either format.
    r.formatFixed = r.hasLearnedKey() || r.frameId > 0 || !r.acButtons.empty()
                 || (r.code && !r.code->empty());
    return r;
}

Json URRemote::toJson() const
{
    try {
        Json j = Json::object();
        j["id"] = id.toStdString();
        j["itemId"] = itemId;
        j["viewType"] = viewType;
        j["typeName"] = typeName.toStdString();
        j["brand"] = brand.toStdString();
        j["brandId"] = brandId;
        j["frameId"] = frameId;
        j["frameName"] = frameName.toStdString();
        j["name"] = name.toStdString();
        j["regionId"] = regionId;
        j["buildingId"] = buildingId;
        j["freq"] = freq;
        j["version"] = version;
        j["learn"] = learn;
        j["loaded"] = loaded;
        j["bits"] = bits;
        j["hasFooter"] = hasFooter;
        j["header"] = urjson::intList(header);
        j["one"] = urjson::intList(one);
        j["zero"] = urjson::intList(zero);
        j["footer"] = urjson::intList(footer);
        j["type"] = urremote::name(type).toStdString();
        j["ac"] = ac;
        j["isRaw"] = isRaw;
        j["deepLearn"] = deepLearn;
        j["acButtons"] = Json(acButtons);
        // Written as null without a code, which fromJson reads back as no code.
        j["code"] = code ? code->toJson() : Json(nullptr);
        Json list = Json::array();
        for (const URRow &row : rows)
            list.push_back(row.toJson());
        j["rows"] = std::move(list);
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}

// Gives 0 for an id that is not a number or does not fit an int. Ids from newId start at 1000000,
// so 0 cannot be mistaken for one of those.
int URRemote::numericId() const
{
    bool ok = false;
    const int n = id.toInt(&ok);
    return ok ? n : 0;
}

// Finds the transmitter this remote belongs to by itemId. An item with that id but of another
// class is passed over and the search goes on. A null result means the transmitter is no longer in
// the building, which copyRemote takes as the reason to move a remote instead of copying it.
std::shared_ptr<UniversalRemote> URRemote::getRemote(const Building &building) const
{
    for (const auto &item : building.items) {
        if (!item || item->id != itemId)
            continue;
        if (auto t = std::dynamic_pointer_cast<UniversalRemote>(item))
            return t;
    }
    return nullptr;
}

// Uses this remote as a template and leaves it unchanged. Building, transmitter, region, type,
// deepLearn and isRaw carry over; frequency, timings, brand and learned codes do not. The result
// is not added to the library.
URRemote URRemote::generateSigleRowRemote(int viewType_, const QString &name_, URLayout layout,
                                          const std::vector<Json> &library) const
{
    URRemote r = create(buildingId, itemId, name_, regionId, library);
    r.viewType = viewType_;
    r.deepLearn = deepLearn;
    r.isRaw = isRaw;
    r.type = type;
    URRow row;
    row.align = RowAlign::center;
    row.layouts.push_back(std::move(layout));
    r.rows.push_back(std::move(row));
    return r;
}

// The callback gets each key by reference and may change it, but it must not add or remove rows,
// layouts or keys, as that would invalidate the loops running here.
void URRemote::forEachKey(const std::function<void(URKey &)> &f)
{
    for (URRow &row : rows)
        for (URLayout &l : row.layouts)
            for (URKey &k : l.keys)
                f(k);
}

// Written out instead of using forEachKey, which is not const and cannot stop at the first learned
// key.
bool URRemote::hasLearnedKey() const
{
    for (const URRow &row : rows)
        for (const URLayout &l : row.layouts)
            for (const URKey &k : l.keys)
                if (!k.data.empty())
                    return true;
    return false;
}
