/*
 * Translates between picture values, their names and their file paths. One array, indexed by the
 * numeric value, is the source for both directions: value to name reads it directly, and name to
 * value goes through a hash built from it on first use. A new picture therefore needs its
 * enumeration value, its name at the same position here and a raised kImagesListCount.
 */
#include "classes/images_list.h"

#include <QHash>

namespace {

// Same order as the enumeration.
constexpr const char *_names[] = {
    "Cancel", "Checked", "Circle", "Scenario", "SmartScenario", "Clock", "ColorCircle",
    "DimmerHalf", "DimmerMax", "DimmerMin", "DimmerOff", "Eye", "Floor", "Home", "HourGlass",
    "Key", "LampOff", "LampOn", "LampToggle", "Logo", "NoPlan", "Power", "Question",
    "Settings", "Socket", "Music", "GreenShield", "RedShield", "GrayShield", "Remote", "Wifi",
    "WifiDisabled", "Internet", "InternetDisabled", "Blocked", "Warning", "Tasks", "Pencil",
    "Delete", "Microphone", "SmartHome", "SmartPhone", "MusicDisc", "Irancell", "Mci",
    "Rightel", "Fan", "MotionOn", "MotionOff", "MotionSensor", "FaucetOff", "FaucetOn",
    "FireDetector", "SocketOn", "SocketOff", "StairsOn", "StairsOff", "StairSpeed",
    "CoolerAutoRun", "CoolerBackgroundOff", "CoolerBackgroundOn", "CoolerFan", "CoolerFanFast",
    "CoolerFanSlow", "CoolerPumpOff", "CoolerPumpOn", "Door", "DoorClose", "DoorOpen",
    "AlarmOff", "ColorWheel", "Device", "Message", "User", "Building", "Block", "Reload",
    "Schedule", "Upgrade", "Products", "Team", "ServerConnected", "ServerDisconnected",
    "Location", "AmplifireOn", "AmplifireOff", "KeyButtonLamp", "KeyButtonScene",
    "TouchKeyButtonLeft", "TouchKeyButtonRight", "Bluetooth", "SimCard", "Cctv", "Sms", "DVR",
    "NVR", "TempHumidity", "Menu", "DoorLock", "DoorLockOpen", "RFRemote", "TV",
    "AirConditioner", "Input", "Call", "Projector", "DVDPlayer", "Bluray", "HomeTheater",
    "SoundBar", "TVBox", "Log", "Features", "PirSensor", "Hub", "TouchPanel", "Lock",
    "Humidity", "Temperature", "Curtain_H_1", "Curtain_H_2", "Curtain_H_3", "Curtain_H_4",
    "Curtain_H_5", "Curtain_V_1", "Curtain_V_2", "Curtain_V_3", "Curtain_V_4", "Curtain_V_5",
    "Curtain_V_6", "Curtain_V_7", "PixelRGB", "PixelDim", "PixelColorful", "PixelCenter",
    "Pixel", "PixelOff", "UniversalRemote", "Garage", "TableLamp", "FanStand", "TeaPot",
    "MokaPot", "DeskLamp", "Toaster", "Switch", "Blender", "Extractor", "Chandelier",
    "LeftArrow", "RightArrow", "Folder", "MicroSdCard", "Laptop", "Drive", "File",
    "MusicDefault", "MusicDefaultSpecial", "MusicMobile", "RecordStart", "RecordStop",
    "ZellightOff", "ZelLightMin", "ZelLightHalf", "ZelLightMax", "AirConditionerFrame",
    "AirConditionerFan", "IOS_1", "IOS_2", "SwitchOn", "SwitchOff", "Server", "RangeMeter",
    "Image", "DeviceMusic", "Artist", "LuxMeterMain", "LuxMeterGage", "LuxMeterIcon",
    "Invisible", "Door_V_1", "Door_V_2", "Door_V_3", "Door_V_4", "Door_V_5", "Door_V_6",
    "Door_H_1", "Door_H_2", "Door_H_3", "Door_H_4", "Door_H_5", "Door_H_6", "KeyButtonPump",
    "KeyButtonSpeed", "KeyButtonClose", "KeyButtonStop", "KeyButtonOpen", "KeyButtonCooler",
    "MultiMeter", "Effect", "FanCoil", "ThermostaticController", "ThermostatPanel", "ATS",
    "TouchKey", "Repeat", "Flame", "StartButton",
    "Apps", "CloudDownload", "Search", "Widgets", "Download", "Inbox", "Logout", "Email",
    "Plus", "Copy", "Snowflake", "WaterDrop", "Sun", "SwapVertical", "Autorenew",
    "RepeatOne", "Shuffle", "SkipNext", "SkipPrevious", "Play", "Pause", "Heart", "HeartOutline", "PlaylistAdd", "Equalizer", "VolumeHigh",
};
// Compares counts only: two swapped names would still compile and show the wrong pictures. It also
// doesn't see a value added to the enumeration alone.
static_assert(sizeof(_names) / sizeof(_names[0]) == kImagesListCount,
              "one name per picture");

// The table is filled on the first call and never changed afterwards, so the returned reference
// stays valid for later lookups.
const QHash<QString, ImagesList> &_byName()
{
    static const QHash<QString, ImagesList> table = [] {
        QHash<QString, ImagesList> h;
        h.reserve(kImagesListCount);
        // The loop index becomes the value, which relies on the enumeration running from 0 without
        // gaps. If a name stood in the array twice, the later value would replace the earlier one
        // in the hash.
        for (int i = 0; i < kImagesListCount; ++i)
            h.insert(QString::fromLatin1(_names[i]), static_cast<ImagesList>(i));
        return h;
    }();
    return table;
}

} // namespace

QString imagesListName(ImagesList image)
{
    const int i = static_cast<int>(image);
    // An enum class can hold any int through a cast, so the range is checked before indexing. A
    // value beyond kImagesListCount gets an empty name as well.
    if (i < 0 || i >= kImagesListCount)
        return {};
    return QString::fromLatin1(_names[i]);
}

// Circle has the value 2, so its name is read from the third array entry and the path is
// "assets/images/Circle.png". Whether that file exists is not checked.
QString imagePath(ImagesList image)
{
    const QString name = imagesListName(image);
    if (name.isEmpty())
        return {};
    return QStringLiteral("assets/images/") + name + QStringLiteral(".png");
}

// A name composed from a step can miss: "Curtain_V_6" is found, but "Curtain_H_6" gives nullopt,
// as the horizontal steps end at 5.
std::optional<ImagesList> imagesListFromName(const QString &name)
{
    const auto &table = _byName();
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}
