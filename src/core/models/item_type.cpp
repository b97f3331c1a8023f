#include "models/item_type.h"

#include <array>

namespace {
constexpr std::array<const char *, kItemTypesCount> kNames = {
    "SW_LIGHT", "DIM_LIGHT", "RGB_LIGHT", "WAC", "DoorLock", "Input", "KEY", "PIR_SENSOR",
    "POWER", "OUTLET", "AUDIO_POWER", "MUSIC_PLAYER", "SPEAKER", "TOUCH_PANEL_DEPRECATED",
    "Fan", "FIRE_DETECTOR", "STAIR", "MultiSpeedFan", "Security", "GSM_Module", "Door",
    "UniversalRFRemote", "Curtain", "UniversalIRRemote", "TouchKeyToggle", "HUBSwitch", "Pixel",
    "Thermostat", "ZelLight", "AirConditioner", "THControl", "LuxMeter", "RangeMeter",
    "CoolerKey", "MultiMeter", "TouchPanel", "FanCoil", "ThermostaticController",
    "ThermostatPanel", "ATS",
};
} // namespace

std::optional<ItemTypes> itemTypesFromOt(int ot)
{
    if (ot < 1 || ot > kItemTypesCount)
        return std::nullopt;
    return static_cast<ItemTypes>(ot - 1);
}

QString itemTypesName(ItemTypes type)
{
    const int i = itemTypesIndex(type);
    if (i < 0 || i >= kItemTypesCount)
        return {};
    return QString::fromLatin1(kNames[std::size_t(i)]);
}

bool itemTypesShowInRegion(ItemTypes type)
{
    switch (type) {
    case ItemTypes::KEY:
    case ItemTypes::Input:
    case ItemTypes::PIR_SENSOR:
    case ItemTypes::POWER:
    case ItemTypes::SPEAKER:
    case ItemTypes::MultiSpeedFan:
    case ItemTypes::Security:
    case ItemTypes::HUBSwitch:
    case ItemTypes::CoolerKey:
    case ItemTypes::TOUCH_PANEL_DEPRECATED:
        return false;
    default:
        return itemTypesIndex(type) >= 0 && itemTypesIndex(type) < kItemTypesCount;
    }
}

ItemType ItemType::fromJson(const Json &j)
{
    ItemType t;
    t.id = json::reqInt(j, "id");
    t.name = json::reqString(j, "name");
    t.persian_name = json::reqString(j, "persian_name");
    t.dt = json::reqInt(j, "dt");
    t.ot = json::reqInt(j, "ot");
    t.log = json::reqInt(j, "log");
    return t;
}

Json ItemType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["persian_name"] = persian_name.toStdString();
    j["dt"] = dt;
    j["ot"] = ot;
    j["log"] = log;
    return j;
}
