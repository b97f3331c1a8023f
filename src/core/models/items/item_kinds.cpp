// The kind table: one row per item kind, in ItemTypes order. A constructor
// throws when the kind cannot be built from the plain item (malformed
// options); castItems then drops that item.

#include "models/item.h"
#include "models/item_type.h"
#include "models/items/air_conditioner/air_conditioner.h"
#include "models/items/ats/ats.h"
#include "models/items/audio_power/audio_power.h"
#include "models/items/cooler_key/cooler_key.h"
#include "models/items/curtain/curtain.h"
#include "models/items/dimmer/dimmer.h"
#include "models/items/door/door.h"
#include "models/items/door_lock/door_lock.h"
#include "models/items/fan/fan.h"
#include "models/items/fan_coil/fan_coil_common_interface.h"
#include "models/items/fire_detector/fire_detector.h"
#include "models/items/gsm/gsm.h"
#include "models/items/hub_switch/hub_switch.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/multi_speed_fan/multi_speed_fan.h"
#include "models/items/music_player/music_player.h"
#include "models/items/outlet/outlet.h"
#include "models/items/pir_sensor/pir_sensor.h"
#include "models/items/pixel/pixel.h"
#include "models/items/power/power.h"
#include "models/items/qv_input/qv_input.h"
#include "models/items/qv_key/qv_key.h"
#include "models/items/range_meter/range_meter.h"
#include "models/items/rgb/rgb.h"
#include "models/items/security/security.h"
#include "models/items/speaker/speaker.h"
#include "models/items/stair/stair.h"
#include "models/items/swl/swl.h"
#include "models/items/th_control/th_control.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/thermostat_panel/thermostat_panel.h"
#include "models/items/thermostatic_controller/thermostatic_controller.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/universal_ir_remote/universal_ir_remote.h"
#include "models/items/universal_rf_remote/universal_rf_remote.h"
#include "models/items/wac/wac.h"
#include "models/items/zel_light/zel_light.h"

namespace {
template <class Kind>
std::shared_ptr<Item> buildKind(const Item &plain)
{
    return std::make_shared<Kind>(&plain);
}
} // namespace

const std::array<ItemKindRow, kItemTypesCount> &itemKindRows()
{
    using T = ItemTypes;
    // kind, name, tile in its region, group dialog, constructor. A group opens
    // the dialog of its lights' kind for dimmers and colour lights, the
    // switch's otherwise; the deprecated wall panel's items are dropped.
    static constexpr std::array<ItemKindRow, kItemTypesCount> kRows = {{
        {T::SW_LIGHT, "SW_LIGHT", true, T::SW_LIGHT, &buildKind<Swl>},
        {T::DIM_LIGHT, "DIM_LIGHT", true, T::DIM_LIGHT, &buildKind<Dimmer>},
        {T::RGB_LIGHT, "RGB_LIGHT", true, T::RGB_LIGHT, &buildKind<Rgb>},
        {T::WAC, "WAC", true, T::SW_LIGHT, &buildKind<Wac>},
        {T::DoorLock, "DoorLock", true, T::SW_LIGHT, &buildKind<DoorLock>},
        {T::Input, "Input", false, T::SW_LIGHT, &buildKind<QvInput>},
        {T::KEY, "KEY", false, T::SW_LIGHT, &buildKind<QvKey>},
        {T::PIR_SENSOR, "PIR_SENSOR", false, T::SW_LIGHT, &buildKind<PirSensor>},
        {T::POWER, "POWER", false, T::SW_LIGHT, &buildKind<Power>},
        {T::OUTLET, "OUTLET", true, T::SW_LIGHT, &buildKind<Outlet>},
        {T::AUDIO_POWER, "AUDIO_POWER", true, T::SW_LIGHT, &buildKind<AudioPower>},
        {T::MUSIC_PLAYER, "MUSIC_PLAYER", true, T::SW_LIGHT, &buildKind<MusicPlayer>},
        {T::SPEAKER, "SPEAKER", false, T::SW_LIGHT, &buildKind<Speaker>},
        {T::TOUCH_PANEL_DEPRECATED, "TOUCH_PANEL_DEPRECATED", false, T::SW_LIGHT, nullptr}, // dropped
        {T::Fan, "Fan", true, T::SW_LIGHT, &buildKind<Fan>},
        {T::FIRE_DETECTOR, "FIRE_DETECTOR", true, T::SW_LIGHT, &buildKind<FireDetector>},
        {T::STAIR, "STAIR", true, T::SW_LIGHT, &buildKind<Stair>},
        {T::MultiSpeedFan, "MultiSpeedFan", false, T::SW_LIGHT, &buildKind<MultiSpeedFan>},
        {T::Security, "Security", false, T::SW_LIGHT, &buildKind<Security>},
        {T::GSM_Module, "GSM_Module", true, T::SW_LIGHT, &buildKind<Gsm>},
        {T::Door, "Door", true, T::SW_LIGHT, &buildKind<Door>},
        {T::UniversalRFRemote, "UniversalRFRemote", true, T::SW_LIGHT, &buildKind<UniversalRFRemote>},
        {T::Curtain, "Curtain", true, T::SW_LIGHT, &buildKind<Curtain>},
        {T::UniversalIRRemote, "UniversalIRRemote", true, T::SW_LIGHT, &buildKind<UniversalIRRemote>},
        {T::TouchKeyToggle, "TouchKeyToggle", true, T::SW_LIGHT, &buildKind<TouchKeyToggle>},
        {T::HUBSwitch, "HUBSwitch", false, T::SW_LIGHT, &buildKind<HubSwitch>},
        {T::Pixel, "Pixel", true, T::SW_LIGHT, &buildKind<Pixel>},
        {T::Thermostat, "Thermostat", true, T::SW_LIGHT, &buildKind<Thermostat>},
        {T::ZelLight, "ZelLight", true, T::SW_LIGHT, &buildKind<ZelLight>},
        {T::AirConditioner, "AirConditioner", true, T::SW_LIGHT, &buildKind<AirConditioner>},
        {T::THControl, "THControl", true, T::SW_LIGHT, &buildKind<THControl>},
        {T::LuxMeter, "LuxMeter", true, T::SW_LIGHT, &buildKind<LuxMeter>},
        {T::RangeMeter, "RangeMeter", true, T::SW_LIGHT, &buildKind<RangeMeter>},
        {T::CoolerKey, "CoolerKey", false, T::SW_LIGHT, &buildKind<CoolerKey>},
        {T::MultiMeter, "MultiMeter", true, T::SW_LIGHT, &buildKind<MultiMeter>},
        {T::TouchPanel, "TouchPanel", true, T::SW_LIGHT, &buildKind<TouchPanel>},
        {T::FanCoil, "FanCoil", true, T::SW_LIGHT, &buildKind<FanCoil>},
        {T::ThermostaticController, "ThermostaticController", true, T::SW_LIGHT, &buildKind<ThermostaticController>},
        {T::ThermostatPanel, "ThermostatPanel", true, T::SW_LIGHT, &buildKind<ThermostatPanel>},
        {T::ATS, "ATS", true, T::SW_LIGHT, &buildKind<ATS>},
    }};

    static_assert([] {
        for (std::size_t i = 0; i < kRows.size(); ++i)
            if (itemTypesIndex(kRows[i].kind) != int(i))
                return false;
        return true;
    }(), "the kind table's rows stand in ItemTypes order");
    return kRows;
}
