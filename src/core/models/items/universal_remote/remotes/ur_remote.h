#pragma once
// The records of the building's remote library: a remote control bound to
// one transmitter item, with its key pad (rows > layouts > keys), its learned
// air-conditioner codes or a code-database button set. The library store
// (BuildingRemotes) keeps these as JSON records; the records are read with
// required keys (a missing or mistyped value fails the whole remote) and
// written in a fixed key order.

#include "models/items/universal_remote/remotes/ir/layouts/ur_layout.h"
#include "models/items/universal_remote/remotes/ur_key.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Building;
class UniversalRemote;

enum class RemoteType { IR, RF, Both };
enum class ACMode { Auto, Cool, Dry, Fan, Heat, Unknown };
enum class ACFan { Auto, One, Two, Three };
enum class RowAlign { start, end, center, spaceBetween, spaceAround, spaceEvenly };

namespace urremote {
QString name(RemoteType type);
std::optional<RemoteType> remoteTypeOf(const QString &name);
// What telegrams and key-code maps carry: IR 1, RF 2, Both 3.
inline int wireType(RemoteType type) { return int(type) + 1; }
QString name(RowAlign align);
std::optional<RowAlign> alignOf(const QString &name);
QString modeTitle(ACMode mode);
QString modeCode(ACMode mode);
bool modeHasTemperature(ACMode mode);
QString fanTitle(ACFan fan);
QString fanCode(ACFan fan);
// A code-database air-conditioner button name: "t"/"f" (swing), the mode
// code, the fan code and the degrees, joined by "_" ("f_c_a_24").
QString acStateName(bool swing, ACMode mode, ACFan fan, int temp);
inline QString acOffName() { return QStringLiteral("Power"); }

// What a tap on a remote opens.
enum class RemoteControl { KeyPad, AirConditioner };
// One row per remote subtype: the icon number a remote is stored with (its
// viewType), its picture and what opens on a tap. The views keep their own
// row per RemoteControl (the dialog).
struct RemoteSubtype
{
    int viewType;
    const char *picture;
    RemoteControl control;
};
inline constexpr int kRemoteSubtypeCount = 19;
inline constexpr int kAirConditionerView = 9;
inline constexpr int kRadioRemoteView = 19;
// The rows, by viewType 1..19.
const std::array<RemoteSubtype, kRemoteSubtypeCount> &remoteSubtypes();
// The row of a viewType; null outside 1..19.
const RemoteSubtype *remoteSubtype(int viewType);
// What a remote of the viewType opens; its key pad outside 1..19.
RemoteControl remoteControl(int viewType);
// The picture of an icon number (a remote's viewType); "Remote" outside 1..19.
QString iconImage(int viewType);
// The icons a remote's picker offers, in the picker's order: 1 to 19 for an
// infrared transmitter's remote, 19 down to 1 for a radio one's (its own
// picture first). The air conditioner (9) only for an air-conditioner
// remote: any other remote with it would open the air-conditioner control.
std::vector<int> iconChoices(bool radio, bool airConditioner);
} // namespace urremote

// One cell of a key-pad row: a layout (its index in the row) or a spacer.
struct RowCell
{
    int layout = -1; // -1: an empty spacer
    int share = 0;   // width share out of the row's cells
    bool operator==(const RowCell &) const = default;
};
// The twelve-column rule: the layouts with their flex, and empty spacers
// taking the free columns by the row's alignment (start [2, 3, 7]; center
// [4, 3, 4] for one flex 3; spaceBetween [2, 4, 4, 2]). No spacer when the
// flexes fill 12 or more.
std::vector<RowCell> layoutsContent(RowAlign align, const std::vector<int> &flexes);

struct URRow
{
    RowAlign align = RowAlign::center;
    std::vector<URLayout> layouts;

    std::vector<RowCell> cells() const;
    static URRow fromJson(const Json &j);
    Json toJson() const; // {"align", "layouts"}; {} on any error
};

struct ACButton
{
    int id = 0;
    int mode = 0; // ACMode index
    int fan = 0;  // ACFan index
    int temp = 0;
    std::vector<int> data;

    static ACButton fromJson(const Json &j);
    Json toJson() const; // {"data", "id", "mode", "temp", "fan"}
};

struct ACCode
{
    int mode = 0;
    int fan = 0;
    std::vector<std::vector<int>> power; // [0] off, [1] on
    std::vector<std::vector<int>> temp;  // [i] sets 16 + i degrees
    std::vector<ACButton> buttons;

    bool empty() const { return power.empty() && temp.empty() && buttons.empty(); }
    static ACCode fromJson(const Json &j);
    Json toJson() const; // {"power", "temp", "buttons", "mode", "fan"}
};

class URRemote
{
public:
    QString id;
    int itemId = 0;
    int viewType = 1;
    QString typeName;
    QString brand;
    int brandId = 0;
    int frameId = 0;
    QString frameName;
    QString name;
    int regionId = 0;
    int buildingId = 0;
    int freq = 0;
    int version = 0;
    bool learn = false;
    bool loaded = false;
    int bits = 0;
    bool hasFooter = false;
    std::vector<int> header;
    std::vector<int> one;
    std::vector<int> zero;
    std::vector<int> footer;
    RemoteType type = RemoteType::IR;
    bool ac = false;
    bool isRaw = false;
    bool deepLearn = false;
    std::vector<Json> acButtons; // code-database buttons, kept as received
    std::optional<ACCode> code = ACCode{};
    std::vector<URRow> rows;

    // Never stored: whether isRaw is settled. A remote read back counts as
    // settled once it holds a learned key, a database frame or air-conditioner
    // codes, so that the first key learned after a restart cannot flip the
    // format of keys learned before.
    bool formatFixed = false;

    // A new remote with a fresh id that no remote of `library` has.
    static URRemote create(int buildingId = 0, int itemId = 0, const QString &name = {},
                           int regionId = 0, const std::vector<Json> &library = {});
    // A fresh id, drawn again until no remote of `library` has it.
    void createId(const std::vector<Json> &library = {});
    static QString newId(const std::vector<Json> &library = {});

    // Throws JsonReadError on a missing or mistyped required value.
    static URRemote fromJson(const Json &j);
    // Every field in the library's key order; {} on any error.
    Json toJson() const;

    // The id as a number for the key-code map; 0 when it is not numeric.
    int numericId() const;
    bool isAirConditioner() const { return urremote::remoteControl(viewType) == urremote::RemoteControl::AirConditioner; }

    // The transmitter item of `building` with id itemId (either kind); null
    // when there is none.
    std::shared_ptr<UniversalRemote> getRemote(const Building &building) const;

    // A new one-row remote (a radio preset) bound like this one.
    URRemote generateSigleRowRemote(int viewType, const QString &name, URLayout layout,
                                    const std::vector<Json> &library = {}) const;

    // Every key of the pad, in order.
    void forEachKey(const std::function<void(URKey &)> &f);
    bool hasLearnedKey() const;
};
