// The constructor of each item kind, by ItemTypes value. A factory throws
// when the kind cannot be built from the plain item (malformed options);
// castItems then drops that item.

#include "models/item.h"
#include "models/item_factory.h"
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
void put(ItemFactoryTable &table, ItemTypes type)
{
    table[std::size_t(itemTypesIndex(type))] = [](const Item &plain) -> std::shared_ptr<Item> {
        return std::make_shared<Kind>(&plain);
    };
}
} // namespace

void registerItemKinds(ItemFactoryTable &table)
{
    put<Swl>(table, ItemTypes::SW_LIGHT);
    put<Dimmer>(table, ItemTypes::DIM_LIGHT);
    put<Rgb>(table, ItemTypes::RGB_LIGHT);
    put<Wac>(table, ItemTypes::WAC);
    put<DoorLock>(table, ItemTypes::DoorLock);
    put<QvInput>(table, ItemTypes::Input);
    put<QvKey>(table, ItemTypes::KEY);
    put<PirSensor>(table, ItemTypes::PIR_SENSOR);
    put<Power>(table, ItemTypes::POWER);
    put<Outlet>(table, ItemTypes::OUTLET);
    put<AudioPower>(table, ItemTypes::AUDIO_POWER);
    put<MusicPlayer>(table, ItemTypes::MUSIC_PLAYER);
    put<Speaker>(table, ItemTypes::SPEAKER);
    // TOUCH_PANEL_DEPRECATED builds nothing: such items are dropped.
    put<Fan>(table, ItemTypes::Fan);
    put<FireDetector>(table, ItemTypes::FIRE_DETECTOR);
    put<Stair>(table, ItemTypes::STAIR);
    put<MultiSpeedFan>(table, ItemTypes::MultiSpeedFan);
    put<Security>(table, ItemTypes::Security);
    put<Gsm>(table, ItemTypes::GSM_Module);
    put<Door>(table, ItemTypes::Door);
    put<UniversalRFRemote>(table, ItemTypes::UniversalRFRemote);
    put<Curtain>(table, ItemTypes::Curtain);
    put<UniversalIRRemote>(table, ItemTypes::UniversalIRRemote);
    put<TouchKeyToggle>(table, ItemTypes::TouchKeyToggle);
    put<HubSwitch>(table, ItemTypes::HUBSwitch);
    put<Pixel>(table, ItemTypes::Pixel);
    put<Thermostat>(table, ItemTypes::Thermostat);
    put<ZelLight>(table, ItemTypes::ZelLight);
    put<AirConditioner>(table, ItemTypes::AirConditioner);
    put<THControl>(table, ItemTypes::THControl);
    put<LuxMeter>(table, ItemTypes::LuxMeter);
    put<RangeMeter>(table, ItemTypes::RangeMeter);
    put<CoolerKey>(table, ItemTypes::CoolerKey);
    put<MultiMeter>(table, ItemTypes::MultiMeter);
    put<TouchPanel>(table, ItemTypes::TouchPanel);
    put<FanCoil>(table, ItemTypes::FanCoil);
    put<ThermostaticController>(table, ItemTypes::ThermostaticController);
    put<ThermostatPanel>(table, ItemTypes::ThermostatPanel);
    put<ATS>(table, ItemTypes::ATS);
}
