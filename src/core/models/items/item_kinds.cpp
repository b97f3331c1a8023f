// The kind table: one row per item kind, in ItemTypes order, with all that
// differs between kinds, their views included (as names the app resolves). A
// constructor throws when the kind cannot be built from the plain item
// (malformed options); castItems then drops that item.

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

// Makes one kind's object from the plain item. Each instantiation has the same signature, whatever
// the Kind, so its address fits the constructor column of a row and callers can build an item
// without knowing its class. A Kind needs a public constructor taking a const Item pointer;
// FanCoilCommonInterface keeps its own protected, so only classes derived from it, such as
// FanCoil, can stand in a row. The pointer passed is not null, since it comes from a reference. An
// exception from the constructor passes straight through, as when Gsm finds a "mobile" that is not
// text, and no half-built item is left behind.
template <class Kind>
std::shared_ptr<Item> buildKind(const Item &plain)
{
    return std::make_shared<Kind>(&plain);
}

// Why a kind has no tile or no dialog, for the rows of such kinds.
constexpr const char *kNoView = "no view yet";
// Kinds that have no tile in a region: they appear in pickers and in other
// kinds' dialogs only.
constexpr const char *kNoTile = "no tile in a region; no view yet";
// Kinds shown as a fixed picture that the client does not operate.
constexpr const char *kThumbnailOnly = "no tile in a region (its view is a thumbnail); no dialog: not operated";
// For kinds that do have a tile and a view but no dialog, here the fire detector and the
// thermostat panel. It differs from kThumbnailOnly, whose rows have the tile flag false. These
// texts fill the last column of a row: a row that names both a view and a dialog leaves it empty,
// and a row that lacks either one says why. When a kind gains its missing view or dialog, fill in
// the name and clear or change this text in the same step, or the row will contradict itself.
constexpr const char *kNoDialog = "no view of a dialog: the kind is shown, not operated";

} // namespace

// To add a kind, put its row at the position of its ItemTypes value. The further pictures are one
// string of names parted by spaces. Where that string runs over several source lines the compiler
// joins the pieces as they stand, so each piece but the last must end with a space, or
// "CoolerFanFast" and "CoolerFanSlow" would fuse into one name. The dimmer's row lists the four
// names that DimmerState::pictureFor returns, so rename them in both places. The deprecated touch
// panel has a null constructor, so test the pointer before calling it.
const std::array<ItemKindRow, kItemTypesCount> &itemKindRows()
{
    using T = ItemTypes;
    using P = TilePictureRule;
    // kind, name, tile in its region, group dialog, constructor;
    // tile type, dialog type, picture, picture when on;
    // further pictures;
    // how a tile that is one picture draws it, what is missing.
    // A group opens the dialog of its lights' kind for dimmers and colour
    // lights, the switch's otherwise; the deprecated wall panel's items are
    // dropped.
    static constexpr std::array<ItemKindRow, kItemTypesCount> kRows = {{
        {T::SW_LIGHT, "SW_LIGHT", true, T::SW_LIGHT, &buildKind<Swl>,
         "SwlView", "SwlDialog", "LampOff", "LampOn",
         {},
         P::OnOff, {}},
        {T::DIM_LIGHT, "DIM_LIGHT", true, T::DIM_LIGHT, &buildKind<Dimmer>,
         "DimmerView", "DimmerDialog", "DimmerOff", "DimmerMax",
         "DimmerMin DimmerHalf Checked Cancel Eye Clock MotionOff MotionOn Key Delete",
         P::Level, {}},
        {T::RGB_LIGHT, "RGB_LIGHT", true, T::RGB_LIGHT, &buildKind<Rgb>,
         "RgbView", "RgbDialog", "ColorCircle", {},
         "Circle LampOn LampOff Clock ColorWheel",
         P::Drawn, {}},
        {T::WAC, "WAC", true, T::SW_LIGHT, &buildKind<Wac>,
         "WacView", "WacDialog", "CoolerFan", {},
         "CoolerBackgroundOn CoolerBackgroundOff CoolerAutoRun CoolerPumpOn CoolerPumpOff CoolerFanFast "
         "CoolerFanSlow",
         P::Drawn, {}},
        {T::DoorLock, "DoorLock", true, T::SW_LIGHT, &buildKind<DoorLock>,
         "DoorLockView", "DoorLockDialog", "DoorLock", "DoorLockOpen",
         {},
         P::OpenShut, {}},
        {T::Input, "Input", false, T::SW_LIGHT, &buildKind<QvInput>,
         {}, {}, "Power", {},
         {},
         P::Drawn, kNoTile},
        {T::KEY, "KEY", false, T::SW_LIGHT, &buildKind<QvKey>,
         "KeyView", {}, "Key", {},
         {},
         P::Still, kThumbnailOnly},
        {T::PIR_SENSOR, "PIR_SENSOR", false, T::SW_LIGHT, &buildKind<PirSensor>,
         "PirSensorView", {}, "PirSensor", {},
         {},
         P::Still, kThumbnailOnly},
        {T::POWER, "POWER", false, T::SW_LIGHT, &buildKind<Power>,
         {}, "PowerDialog", "Power", {},
         {},
         P::Drawn, "no tile in a region: its dialog opens from the main menu"},
        {T::OUTLET, "OUTLET", true, T::SW_LIGHT, &buildKind<Outlet>,
         "OutletView", "OutletDialog", "SocketOff", "SocketOn",
         "Checked Cancel Clock Chandelier TableLamp DeskLamp Blender FaucetOn FaucetOff Toaster TV Power",
         P::Chosen, {}},
        {T::AUDIO_POWER, "AUDIO_POWER", true, T::SW_LIGHT, &buildKind<AudioPower>,
         "AudioPowerView", {}, "AmplifireOff", "AmplifireOn",
         {},
         P::OnOff, "no view of a dialog: the kind has none, a long press does nothing"},
        {T::MUSIC_PLAYER, "MUSIC_PLAYER", true, T::SW_LIGHT, &buildKind<MusicPlayer>,
         "MusicPlayerView", {}, "Music", {},
         "DeviceMusic",
         P::Drawn, "no view of a dialog: a tap opens the zone's music page"},
        {T::SPEAKER, "SPEAKER", false, T::SW_LIGHT, &buildKind<Speaker>,
         {}, {}, "Power", {},
         {},
         P::Drawn, kNoTile},
        {T::TOUCH_PANEL_DEPRECATED, "TOUCH_PANEL_DEPRECATED", false, T::SW_LIGHT, nullptr,
         {}, {}, "Power", {},
         {},
         P::Drawn, "no view: such items are dropped when a building is read"},
        {T::Fan, "Fan", true, T::SW_LIGHT, &buildKind<Fan>,
         "FanView", "FanDialog", "Fan", {},
         "Checked Cancel Eye Clock Key Delete",
         P::Drawn, {}},
        {T::FIRE_DETECTOR, "FIRE_DETECTOR", true, T::SW_LIGHT, &buildKind<FireDetector>,
         "FireDetectorView", {}, "FireDetector", {},
         {},
         P::Still, kNoDialog},
        {T::STAIR, "STAIR", true, T::SW_LIGHT, &buildKind<Stair>,
         "StairView", "StairDialog", "StairsOff", "StairsOn",
         "Checked Cancel Effect StairSpeed Clock Invisible MotionOff MotionOn Settings",
         P::OnOff, {}},
        {T::MultiSpeedFan, "MultiSpeedFan", false, T::SW_LIGHT, &buildKind<MultiSpeedFan>,
         {}, {}, "Power", {},
         {},
         P::Drawn, kNoTile},
        {T::Security, "Security", false, T::SW_LIGHT, &buildKind<Security>,
         {}, {}, "Power", {},
         {},
         P::Drawn, kNoTile},
        {T::GSM_Module, "GSM_Module", true, T::SW_LIGHT, &buildKind<Gsm>,
         "GsmView", "GsmDialog", "SimCard", {},
         "Question Delete LeftArrow Irancell Mci Rightel",
         P::Still, {}},
        {T::Door, "Door", true, T::SW_LIGHT, &buildKind<Door>,
         "DoorView", "DoorDialog", "DoorClose", "DoorOpen",
         {},
         P::OpenShut, {}},
        {T::UniversalRFRemote, "UniversalRFRemote", true, T::SW_LIGHT, &buildKind<UniversalRFRemote>,
         "UniversalRemoteView", "UniversalRemoteDialog", "RFRemote", {},
         "Remote UniversalRemote TV Projector DVDPlayer Bluray AirConditioner",
         P::Still, {}},
        {T::Curtain, "Curtain", true, T::SW_LIGHT, &buildKind<Curtain>,
         "CurtainView", "CurtainDialog", "Curtain_H_1", {},
         "Curtain_H_2 Curtain_H_3 Curtain_H_4 Curtain_H_5 Curtain_V_1 Curtain_V_2 Curtain_V_3 Curtain_V_4 "
         "Curtain_V_5 Curtain_V_6 Curtain_V_7 Door_H_1 Door_V_1 Door_V_2 Door_V_3 Door_V_4 Door_V_5 Door_V_6 "
         "Clock",
         P::Drawn, {}},
        {T::UniversalIRRemote, "UniversalIRRemote", true, T::SW_LIGHT, &buildKind<UniversalIRRemote>,
         "UniversalRemoteView", "UniversalRemoteDialog", "UniversalRemote", {},
         "Remote RFRemote TV Projector DVDPlayer Bluray AirConditioner",
         P::Still, {}},
        {T::TouchKeyToggle, "TouchKeyToggle", true, T::SW_LIGHT, &buildKind<TouchKeyToggle>,
         "TouchKeyToggleView", "TouchKeyToggleDialog", "TouchKey", {},
         "KeyButtonLamp KeyButtonCooler KeyButtonScene TouchKeyButtonRight TouchKeyButtonLeft KeyButtonPump "
         "KeyButtonSpeed KeyButtonClose KeyButtonStop KeyButtonOpen ColorWheel DimmerHalf Checked",
         P::Drawn, {}},
        {T::HUBSwitch, "HUBSwitch", false, T::SW_LIGHT, &buildKind<HubSwitch>,
         "HubSwitchView", {}, "Hub", {},
         {},
         P::Still, kThumbnailOnly},
        {T::Pixel, "Pixel", true, T::SW_LIGHT, &buildKind<Pixel>,
         "PixelView", "PixelDialog", "PixelOff", "PixelColorful",
         "PixelDim PixelCenter Checked Cancel Effect StairSpeed Clock Invisible MotionOff MotionOn StartButton "
         "RecordStop Pencil Delete Question",
         P::Drawn, {}},
        {T::Thermostat, "Thermostat", true, T::SW_LIGHT, &buildKind<Thermostat>,
         "ThermostatView", "ThermostatDialog", "Temperature", {},
         "TempHumidity Humidity Settings Warning",
         P::Drawn, {}},
        {T::ZelLight, "ZelLight", true, T::SW_LIGHT, &buildKind<ZelLight>,
         "ZelLightView", "ZelLightDialog", "ZellightOff", "ZelLightMax",
         "ZelLightMin ZelLightHalf",
         P::Level, {}},
        {T::AirConditioner, "AirConditioner", true, T::SW_LIGHT, &buildKind<AirConditioner>,
         "FanCoilView", "FanCoilDialog", "AirConditioner", {},
         "AirConditionerFan Temperature Fan",
         P::Drawn, {}},
        {T::THControl, "THControl", true, T::SW_LIGHT, &buildKind<THControl>,
         "THControlView", "THControlDialog", "TempHumidity", {},
         "Humidity Temperature AirConditionerFan",
         P::Drawn, {}},
        {T::LuxMeter, "LuxMeter", true, T::SW_LIGHT, &buildKind<LuxMeter>,
         "LuxMeterView", "LuxMeterDialog", "LuxMeterIcon", {},
         "LuxMeterMain LuxMeterGage",
         P::Drawn, {}},
        {T::RangeMeter, "RangeMeter", true, T::SW_LIGHT, &buildKind<RangeMeter>,
         "RangeMeterView", "RangeMeterDialog", "RangeMeter", {},
         "Clock",
         P::Still, {}},
        {T::CoolerKey, "CoolerKey", false, T::SW_LIGHT, &buildKind<CoolerKey>,
         {}, {}, "Power", {},
         {},
         P::Drawn, kNoTile},
        {T::MultiMeter, "MultiMeter", true, T::SW_LIGHT, &buildKind<MultiMeter>,
         "MultiMeterView", "MultiMeterDialog", "MultiMeter", {},
         "Checked",
         P::Drawn, {}},
        {T::TouchPanel, "TouchPanel", true, T::SW_LIGHT, &buildKind<TouchPanel>,
         "TouchPanelView", "TouchPanelDialog", "TouchPanel", {},
         "Settings RedShield Wifi Warning",
         P::Still, {}},
        {T::FanCoil, "FanCoil", true, T::SW_LIGHT, &buildKind<FanCoil>,
         "FanCoilView", "FanCoilDialog", "FanCoil", {},
         "AirConditionerFan Temperature Fan",
         P::Drawn, {}},
        {T::ThermostaticController, "ThermostaticController", true, T::SW_LIGHT, &buildKind<ThermostaticController>,
         "FanCoilView", "FanCoilDialog", "ThermostaticController", {},
         "AirConditionerFan Temperature Fan",
         P::Drawn, {}},
        {T::ThermostatPanel, "ThermostatPanel", true, T::SW_LIGHT, &buildKind<ThermostatPanel>,
         "ThermostatPanelView", {}, "ThermostatPanel", {},
         {},
         P::Still, kNoDialog},
        {T::ATS, "ATS", true, T::SW_LIGHT, &buildKind<ATS>,
         "ATSView", "ATSDialog", "ATS", {},
         "StartButton Repeat Clock",
         P::Running, {}},
    }};

    // The lambda is called on the spot while compiling, so a misplaced row stops the build and
    // costs nothing at run time. It can read kRows without capturing it because the table is
    // static and constexpr. If the WAC and DoorLock rows were swapped, position 3 would hold
    // DoorLock, whose index is 4, and the check would fail. Only the kind column is compared. The
    // name, the views, the pictures and the constructor of a row are not, so a row copied for a
    // new kind needs those checked by eye.
    static_assert([] {
        // Compares each row's own index with its position, counted from 0, so the first row must
        // be the kind with index 0. This also rules out duplicates: a kind listed twice has one
        // index and two positions, and one of them must fail. Once all rows pass, each position
        // from 0 to kItemTypesCount - 1 is held by its own kind. itemTypesIndex has to stay
        // constexpr for this to compile. The position is cast to int so that the comparison does
        // not mix signed and unsigned values.
        for (std::size_t i = 0; i < kRows.size(); ++i)
            if (itemTypesIndex(kRows[i].kind) != int(i))
                return false;
        // Reached only when no row was out of place; the first mismatch has already returned
        // false, and the message does not say which row it was.
        return true;
    }(), "the kind table's rows stand in ItemTypes order");
    // The reference stays valid for the whole run, because the table is a static constant and not
    // a local copy, so callers may keep it or pointers to its rows. After the check above, the row
    // of a kind can be taken directly at itemTypesIndex(kind), without a search. Nothing changes
    // the table after compilation, so reading it from several threads needs no lock.
    return kRows;
}
