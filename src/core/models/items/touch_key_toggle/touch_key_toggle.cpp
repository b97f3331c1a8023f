/*
 * Turns a panel's options and the account's layout catalogue into eight keys and uses them as JSON
 * for the board, as a nine-cell picture for the views, and as the place where reported scenes are
 * kept. fillOptions is the one builder: the timer, a report with scenes, generateOptions and cells
 * all call it, and it does nothing once keys exist. Brightness and colour changes are stored first
 * and then sent with the full set of values. Scene choices are only sent; the keys follow when the
 * board's report reaches onUpdateItem.
 */
#include "models/items/touch_key_toggle/touch_key_toggle.h"

#include "classes/app_localizations.h"
#include "classes/log_throttle.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/communication_manager.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "models/version.h"

#include <QDebug>
#include <QTimer>

#include <stdexcept>

namespace {
// Compared in two ways: generateOptions uses the long form strictly below this number, while
// stateValue still grants the logo at exactly this number.
constexpr int kFirstShortFormVersion = 33;
} // namespace

// The building is only borrowed for the lookup. The target's codes, address and output are copied
// once, so a later change of the item does not reach an already built key.
TouchKey::TouchKey(int key, int typeCode, std::optional<int> itemId, const Building *building)
    : key(key), typeCode(typeCode)
{
    // With code 0 the id stays 0 even when an item id is given, yet the lookup below still runs
    // and fills the target values that the long form needs.
    if (typeCode == 0) {
        type = TouchKeyFunction::NoFunction;
    } else if (typeCode == 1 && !itemId) {
        type = TouchKeyFunction::Scene; // a switching key without target acts as a scene key
    } else {
        // Code 1 with item 40 becomes a Toggle key with id 40. Code 16 lies past Open, which is
        // 15, so the type is NoFunction while typeCode keeps 16.
        id = itemId.value_or(0);
        type = typeCode >= 0 && typeCode <= int(TouchKeyFunction::Open) ? TouchKeyFunction(typeCode)
                                                                       : TouchKeyFunction::NoFunction;
    }
    // A key without a target ends here with dt, ot, add and on empty, which only the short form
    // accepts.
    if (!itemId)
        return;
    const std::shared_ptr<Item> target = building ? building->findItem(*itemId) : nullptr;
    const std::shared_ptr<KnxDevice> board = target ? target->getDevice() : nullptr;
    if (!target || !board) {
        // The keys come from the panel's options: what they name is not ours
        // to trust, and a building of many panels would print a line per key.
        LogThrottle::refused(throttleOf(building ? building->services() : nullptr),
                             QStringLiteral("touch keys of building %1").arg(building ? building->id : 0),
                             QStringLiteral("touch key %1: target item %2 or its board not found").arg(key).arg(*itemId));
        return;
    }
    // itemType is asked before anything is assigned: if it throws, all four values stay empty, and
    // the panel's other keys can still be built.
    try {
        const ItemType t = target->itemType();
        dt = t.dt;
        ot = t.ot;
        add = board->address;
        on = target->on;
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch key" << key << ":" << e.what();
    }
}

// Sends the catalogue code, not the derived type: a code 1 key that acts as a scene key still goes
// out with "type" 1.
Json TouchKey::toJson(bool full) const
{
    Json j{{"id", id}, {"key", key}, {"type", typeCode}};
    if (!full)
        return j;
    // One missing value fails the key, and through generateOptions the whole panel's options, so
    // no partial long-form record is returned.
    if (!dt || !ot || !add || !on)
        throw std::runtime_error("a touch key has no target item");
    j["dt"] = *dt;
    j["ot"] = *ot;
    j["add"] = *add;
    j["on"] = *on;
    return j;
}

TouchKeyToggle::TouchKeyToggle(const Item *plain) : Item(plain), m_fillTimer(std::make_unique<QTimer>())
{
    m_fillTimer->setSingleShot(true);
    // The lambda holds a bare this with no context object; that works because the timer is a
    // member and is destroyed with the panel.
    QObject::connect(m_fillTimer.get(), &QTimer::timeout, [this] { fillOptions(); });
    m_fillTimer->start(1000);
}

TouchKeyToggle::~TouchKeyToggle() = default;

// Returns a copy of the catalogue entry. No user, no id in the options and an unknown id all give
// none; fillOptions tests the account beforehand to report that case by itself.
std::optional<TouchKeyType> TouchKeyToggle::getTouchKeyType() const
{
    const std::shared_ptr<User> user = account();
    if (!user)
        return std::nullopt;
    const Json o = options && options->is_object() ? *options : Json::object();
    const std::optional<int> typeId = report::optInt(o, "touch_key_type_id");
    if (!typeId)
        return std::nullopt;
    for (const TouchKeyType &t : user->touchKeyTypes)
        if (t.id == *typeId)
            return t;
    return std::nullopt;
}

// Lets no std::exception out. A failure before the loop leaves keys empty, so the next caller
// tries again; once a single key exists, later calls return at once.
TouchKeyToggle &TouchKeyToggle::fillOptions()
{
    if (!keys.empty())
        return *this;
    try {
        const Json o = options && options->is_object() ? *options : Json::object();
        if (!account())
            throw std::runtime_error("nobody is signed in");
        const std::optional<TouchKeyType> layout = getTouchKeyType();
        if (!layout)
            throw std::runtime_error("the touch-key layout is not in the catalogue");
        // Entry n - 1 belongs to key n: key 3 takes codes[2], which is the layout's key_3, and its
        // target from the option "key_3_item_id".
        const int codes[8] = {layout->key_1, layout->key_2, layout->key_3, layout->key_4,
                              layout->key_5, layout->key_6, layout->key_7, layout->key_8};
        const std::shared_ptr<Building> building = getBuilding();
        for (int n = 1; n <= 8; ++n) {
            const std::string key = "key_" + std::to_string(n) + "_item_id";
            // An id that is none is passed on as such, because the TouchKey constructor needs to
            // see it to turn code 1 into a scene key.
            keys.emplace_back(n, codes[n - 1], report::optInt(o, key.c_str()), building.get());
        }
    } catch (const std::exception &e) {
        LogThrottle::failed(throttleOf(services()), "touch-key panel keys", e);
    }
    return *this;
}

void TouchKeyToggle::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    // The keys must exist before take runs: the scenes are written into next.keys, and with no
    // keys every entry would find no match and be lost.
    if (report::has(m, "scenes"))
        fillOptions();
    report::take(*this, data, [](const Json &m, TouchKeyToggleState &next) {
        // Each value is written only if the report carries it, so a partial report leaves the rest
        // of next alone.
        if (const Json *c = report::optObject(m, "onColor"))
            next.onColor = report::readColor(*c);
        if (const Json *c = report::optObject(m, "offColor"))
            next.offColor = report::readColor(*c);
        if (const Json *c = report::optObject(m, "logoColor"))
            next.logoColor = report::readColor(*c);
        if (auto v = report::optInt(m, "keyBrightness"))
            next.keyBrightness = *v;
        if (auto v = report::optInt(m, "logoBrightness"))
            next.logoBrightness = *v;
        if (const Json *scenes = report::optList(m, "scenes")) {
            for (const Json &entry : *scenes) {
                // All three numbers are read before a key is touched, so a bad entry changes
                // nothing. {"key": 3, "scene": 12} sets key 3's id to 12 and its longScene to 0,
                // which cells reads as no hold scene.
                try {
                    const int key = json::reqInt(entry, "key");
                    const int scene = json::reqInt(entry, "scene");
                    const int longScene = json::optInt(entry, "longScene", 0);
                    for (TouchKey &k : next.keys)
                        if (k.key == key) {
                            k.id = scene;
                            k.longScene = longScene;
                        }
                } catch (const std::exception &) {
                    // An entry for no key or without a scene is skipped alone.
                }
            }
        }
    });
}

std::optional<Json> TouchKeyToggle::generateOptions() const
{
    // The method is const by its interface but may be asked before the timer has fired, so it
    // casts to build the keys. A TouchKeyToggle must therefore not be defined as a const object.
    auto *self = const_cast<TouchKeyToggle *>(this);
    self->fillOptions();
    const std::shared_ptr<KnxDevice> board = getDevice();
    const std::optional<Version> version = board ? board->getVersion() : std::nullopt;
    if (!version)
        throw std::runtime_error("the panel's board version is not known");
    const std::optional<TouchKeyType> layout = getTouchKeyType();
    // fillOptions only logs a missing layout; this check turns it into an error, and the group id
    // below needs the layout too.
    if (!layout)
        throw std::runtime_error("the touch-key layout is not in the catalogue");
    // Version 32 gets the long form with code 0 keys included; version 33 gets the short form
    // without them. The filter looks at typeCode, so an out-of-range code such as 16 is still
    // sent.
    const bool full = version->id < kFirstShortFormVersion;
    Json list = Json::array();
    for (const TouchKey &k : keys)
        if (full || k.typeCode != 0)
            list.push_back(k.toJson(full));
    return Json{{"keys", list}, {"group", Json{{"id", layout->touch_key_group_id}}}};
}

namespace touchKeyRules {

// The results must stay within 0..8, since cells uses them unchecked as indexes into its nine-cell
// grid.
std::vector<int> defaultCells(std::optional<int> deviceCode)
{
    if (!deviceCode)
        return {};
    switch (*deviceCode) {
    case 2: case 7: return {4};
    case 3: case 8: return {3, 5};
    case 4: case 9: return {3, 4, 5};
    case 5: case 10: return {0, 2, 6, 8};
    default: return {};
    }
}

// Key 7 gives cell 6 and key 8 skips to cell 8. Callers must test for -1 before indexing.
int cellOfKey(int key)
{
    if (key >= 1 && key <= 7)
        return key - 1;
    return key == 8 ? 8 : -1;
}

QString picture(TouchKeyFunction function, bool targetIsCooler)
{
    using F = TouchKeyFunction;
    // Every function has its own case and there is no default, so a compiler that checks switches
    // can point out a newly added one. The return after the switch covers values outside the
    // enumeration.
    switch (function) {
    case F::NoFunction: return QStringLiteral("KeyButtonLamp");
    case F::Toggle: return targetIsCooler ? QStringLiteral("KeyButtonCooler") : QStringLiteral("KeyButtonLamp");
    case F::Scene: return QStringLiteral("KeyButtonScene");
    case F::DimInc: case F::RedInc: case F::GreenInc: case F::BlueInc: return QStringLiteral("TouchKeyButtonRight");
    case F::DimDec: case F::RedDec: case F::GreenDec: case F::BlueDec: return QStringLiteral("TouchKeyButtonLeft");
    case F::Pump: return QStringLiteral("KeyButtonPump");
    case F::Speed: return QStringLiteral("KeyButtonSpeed");
    case F::Close: return QStringLiteral("KeyButtonClose");
    case F::Stop: return QStringLiteral("KeyButtonStop");
    case F::Open: return QStringLiteral("KeyButtonOpen");
    }
    return QStringLiteral("KeyButtonLamp");
}

} // namespace touchKeyRules

namespace {
QString _t(const char *key, Language language) { return AppLocalizations::text(key, language); }

// A scene id as the views and the scene list give it: decimal text.
std::optional<int> _sceneNumber(const QString &sceneId)
{
    bool ok = false;
    // toInt clears ok for text that is not decimal or does not fit an int, so a returned 0 means a
    // real zero: " 7 " gives 7, "7a" gives none.
    const int n = sceneId.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

QVariant TouchKeyToggle::stateValue() const
{
    // Works on a copy, so clearing the keys and setting hasLogo leave the panel itself unchanged.
    // keptState, by contrast, hands out the keys as well, for putBackState to restore.
    TouchKeyToggleState s = fields();
    s.keys.clear();
    const std::shared_ptr<KnxDevice> board = getDevice();
    s.hasLogo = board && board->version_id <= kFirstShortFormVersion;
    return QVariant::fromValue(s);
}

void TouchKeyToggle::onLongClick()
{
    fullStateRequest();
    const std::shared_ptr<Building> building = getBuilding();
    // sceneName looks names up in building->scenarios, so an empty list is asked for here. The
    // dialog opens even when there is no building or no main board to ask.
    if (building && building->scenarios.empty())
        if (const std::shared_ptr<KnxDevice> main = building->getDevice())
            main->sendCommand(COMM_BR_GET_SCENE());
    ItemDialogRequest::open(*this);
}

// The telegram is filled from the panel's own fields, so the changes must be stored first: a
// change holding only keyBrightness 40 sends 40 together with the stored logo brightness and all
// three colours.
void TouchKeyToggle::sendOptionsCommand(SendOptionsType type, const TouchKeyOptions &change)
{
    if (change.keyBrightness)
        keyBrightness = *change.keyBrightness;
    if (change.logoBrightness)
        logoBrightness = *change.logoBrightness;
    if (change.onColor)
        onColor = *change.onColor;
    if (change.offColor)
        offColor = *change.offColor;
    if (change.logoColor)
        logoColor = *change.logoColor;
    emit stateChanged();
    // The colours go as logo, off, on, while the state declares them on, off, logo. They share one
    // type, so a swap would go unnoticed by the compiler.
    sendTelegram(*this, TOUCH_KEY_UPDATE_OPTIONS(id, type, change.all, keyBrightness, logoBrightness, logoColor,
                                                 offColor, onColor));
}

void TouchKeyToggle::applyTo(bool all)
{
    if (all) {
        // The empty options change no stored value; only the "all" flag differs from an ordinary
        // send.
        sendOptionsCommand(SendOptionsType::All, TouchKeyOptions{true, {}, {}, {}, {}, {}});
        return;
    }
    // Filled by position, so the order must match the members of TouchKeyOptions.
    const TouchKeyOptions mine{false, keyBrightness, logoBrightness, logoColor, offColor, onColor};
    const std::shared_ptr<Building> building = getBuilding();
    if (!building) {
        sendOptionsCommand(SendOptionsType::All, mine);
        return;
    }
    // A copy: a redraw may change the building's list under the loop.
    const std::vector<std::shared_ptr<Item>> items = building->items;
    // The copied shared pointers also keep each panel alive while its stateChanged handlers run.
    // Every matching panel stores the values as its own before it sends them.
    for (const std::shared_ptr<Item> &item : items)
        if (auto *panel = dynamic_cast<TouchKeyToggle *>(item.get()); panel && panel->region_id == region_id)
            panel->sendOptionsCommand(SendOptionsType::All, mine);
}

void TouchKeyToggle::sendScenarioCommand(int key, const QString &sceneId) const
{
    if (const std::optional<int> scene = _sceneNumber(sceneId))
        sendTelegram(*this, TOUCH_KEY_UPDATE_SCENE(id, key, *scene));
    else
        qWarning() << "touch-key panel" << id << ": scene id" << sceneId << "is no number; nothing sent";
}

void TouchKeyToggle::sendLongScenarioCommand(int key, const QString &sceneId) const
{
    // "0" is a valid number and is sent as scene 0; cells shows no hold scene for a key whose
    // longScene is 0.
    if (const std::optional<int> scene = _sceneNumber(sceneId))
        sendTelegram(*this, TOUCH_KEY_UPDATE_LONG_SCENE(id, key, *scene));
    else
        qWarning() << "touch-key panel" << id << ": scene id" << sceneId << "is no number; nothing sent";
}

std::optional<QString> TouchKeyToggle::sceneName(int sceneId) const
{
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        return std::nullopt;
    for (const Scenario &scene : building->scenarios) {
        // The building keeps scene ids as text and the keys keep them as numbers, so they are
        // compared as numbers. A scene whose id is no number cannot match, and the first match
        // wins.
        const std::optional<int> sid = _sceneNumber(scene.id);
        if (sid && *sid == sceneId)
            return scene.name;
    }
    return std::nullopt;
}

std::vector<TouchKeyCell> TouchKeyToggle::cells(bool names)
{
    std::vector<TouchKeyCell> grid(9);
    if (!options || !options->is_object()) {
        const std::shared_ptr<KnxDevice> board = getDevice();
        // Only the picture is set; key stays 0, so these lamps stand for no real key.
        for (int c : touchKeyRules::defaultCells(board ? board->versionDefaultCode() : std::nullopt))
            grid[std::size_t(c)].picture = QStringLiteral("KeyButtonLamp");
        return grid;
    }
    // A view may ask before the timer has fired. If the build fails with no keys made, the loop
    // has nothing to place and nine empty cells are returned.
    fillOptions();
    const std::shared_ptr<Building> building = getBuilding();
    const AccountServices *session = services();
    const Language language = session ? session->language() : Language::fa;
    for (const TouchKey &k : keys) {
        const int cell = touchKeyRules::cellOfKey(k.key);
        if (cell < 0 || k.type == TouchKeyFunction::NoFunction)
            continue;
        TouchKeyCell &c = grid[std::size_t(cell)];
        c.key = k.key;
        c.sceneKey = k.type == TouchKeyFunction::Scene;
        // Only a Toggle key's id is looked up as an item: a scene key's id is a scene number and
        // could equal the id of some unrelated item.
        const std::shared_ptr<Item> target =
            k.type == TouchKeyFunction::Toggle && building ? building->findItem(k.id) : nullptr;
        c.picture = touchKeyRules::picture(k.type, target && target->kind() == ItemTypes::WAC);
        if (!names)
            continue;
        using F = TouchKeyFunction;
        const QString inc = _t("touchKeyIncrease", language);
        const QString dec = _t("touchKeyDecrease", language);
        switch (k.type) {
        case F::NoFunction: c.caption = _t("touchKeyNoAction", language); break;
        case F::Toggle: c.caption = target ? target->name() : _t("touchKeyUnknown", language); break;
        case F::Scene: {
            const std::optional<QString> press = sceneName(k.id);
            // When the press scene is unknown the caption is the general word alone, and the hold
            // scene is not looked at.
            if (!press) {
                c.caption = _t("touchKeyScenario", language);
                break;
            }
            c.caption = *press;
            // With press scene "Evening" and hold scene "Night" the caption reads "Evening ( Night
            // )"; an unknown hold scene puts the general word in the brackets.
            if (k.longScene && *k.longScene != 0) {
                const std::optional<QString> hold = sceneName(*k.longScene);
                c.caption += QStringLiteral(" ( ") + (hold ? *hold : _t("touchKeyScenario", language)) + QStringLiteral(" )");
            }
            break;
        }
        case F::DimInc: c.caption = inc; break;
        case F::DimDec: c.caption = dec; break;
        case F::RedInc: c.caption = inc + u' ' + _t("touchKeyRed", language); break;
        case F::RedDec: c.caption = dec + u' ' + _t("touchKeyRed", language); break;
        case F::GreenInc: c.caption = inc + u' ' + _t("touchKeyGreen", language); break;
        case F::GreenDec: c.caption = dec + u' ' + _t("touchKeyGreen", language); break;
        case F::BlueInc: c.caption = inc + u' ' + _t("touchKeyBlue", language); break;
        case F::BlueDec: c.caption = dec + u' ' + _t("touchKeyBlue", language); break;
        case F::Pump: c.caption = _t("touchKeyPump", language); break;
        case F::Speed: c.caption = _t("touchKeySpeed", language); break;
        case F::Close: c.caption = _t("touchKeyClose", language); break;
        case F::Stop: c.caption = _t("touchKeyStop", language); break;
        case F::Open: c.caption = _t("touchKeyOpen", language); break;
        }
    }
    return grid;
}
