#include "models/items/touch_key_toggle/touch_key_toggle.h"

#include "models/building.h"
#include "models/items/item_report.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "models/version.h"
#include "services/auth.h"

#include <QDebug>
#include <QTimer>

#include <stdexcept>

namespace {
constexpr int kFirstShortFormVersion = 33;
} // namespace

TouchKey::TouchKey(int key, int typeCode, std::optional<int> itemId, const Building *building)
    : key(key), typeCode(typeCode)
{
    if (typeCode == 0) {
        type = TouchKeyFunction::NoFunction;
    } else if (typeCode == 1 && !itemId) {
        type = TouchKeyFunction::Scene; // a switching key without target acts as a scene key
    } else {
        id = itemId.value_or(0);
        type = typeCode >= 0 && typeCode <= int(TouchKeyFunction::Open) ? TouchKeyFunction(typeCode)
                                                                       : TouchKeyFunction::NoFunction;
    }
    if (!itemId)
        return;
    const std::shared_ptr<Item> target = building ? building->findItem(*itemId) : nullptr;
    const std::shared_ptr<KnxDevice> board = target ? target->getDevice() : nullptr;
    if (!target || !board) {
        qWarning() << "touch key" << key << ": target item" << *itemId << "or its board not found";
        return;
    }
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

Json TouchKey::toJson(bool full) const
{
    Json j{{"id", id}, {"key", key}, {"type", typeCode}};
    if (!full)
        return j;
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
    QObject::connect(m_fillTimer.get(), &QTimer::timeout, [this] { fillOptions(); });
    m_fillTimer->start(1000);
}

TouchKeyToggle::~TouchKeyToggle() = default;

std::optional<TouchKeyType> TouchKeyToggle::getTouchKeyType() const
{
    const std::shared_ptr<User> &user = Auth::instance().user();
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

TouchKeyToggle &TouchKeyToggle::fillOptions()
{
    if (!keys.empty())
        return *this;
    try {
        const Json o = options && options->is_object() ? *options : Json::object();
        if (!Auth::instance().user())
            throw std::runtime_error("nobody is signed in");
        const std::optional<TouchKeyType> layout = getTouchKeyType();
        if (!layout)
            throw std::runtime_error("the touch-key layout is not in the catalogue");
        const int codes[8] = {layout->key_1, layout->key_2, layout->key_3, layout->key_4,
                              layout->key_5, layout->key_6, layout->key_7, layout->key_8};
        const std::shared_ptr<Building> building = getBuilding();
        for (int n = 1; n <= 8; ++n) {
            const std::string key = "key_" + std::to_string(n) + "_item_id";
            keys.emplace_back(n, codes[n - 1], report::optInt(o, key.c_str()), building.get());
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch-key panel" << id << "keys:" << e.what();
    }
    return *this;
}

void TouchKeyToggle::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    if (report::has(m, "scenes"))
        fillOptions();
    report::take(*this, data, [](const Json &m, TouchKeyToggleState &next) {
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
    auto *self = const_cast<TouchKeyToggle *>(this);
    self->fillOptions();
    const std::shared_ptr<KnxDevice> board = getDevice();
    const std::optional<Version> version = board ? board->getVersion() : std::nullopt;
    if (!version)
        throw std::runtime_error("the panel's board version is not known");
    const std::optional<TouchKeyType> layout = getTouchKeyType();
    if (!layout)
        throw std::runtime_error("the touch-key layout is not in the catalogue");
    const bool full = version->id < kFirstShortFormVersion;
    Json list = Json::array();
    for (const TouchKey &k : keys)
        if (full || k.typeCode != 0)
            list.push_back(k.toJson(full));
    return Json{{"keys", list}, {"group", Json{{"id", layout->touch_key_group_id}}}};
}
