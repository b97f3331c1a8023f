#pragma once
// Every picture of the client. A value's name is the file name of its picture,
// exactly and case-sensitively, so names can also be composed at run time (the
// shutter steps "Curtain_H_" / "Curtain_V_" + step) and looked up here.
// Positions are fixed: new pictures go at the end.

#include <QString>

#include <optional>

enum class ImagesList : int {
    Cancel, Checked, Circle, Scenario, SmartScenario, Clock, ColorCircle, DimmerHalf,
    DimmerMax, DimmerMin, DimmerOff, Eye, Floor, Home, HourGlass, Key, LampOff, LampOn,
    LampToggle, Logo, NoPlan, Power, Question, Settings, Socket, Music, GreenShield, RedShield,
    GrayShield, Remote, Wifi, WifiDisabled, Internet, InternetDisabled, Blocked, Warning,
    Tasks, Pencil, Delete, Microphone, SmartHome, SmartPhone, MusicDisc, Irancell, Mci,
    Rightel, Fan, MotionOn, MotionOff, MotionSensor, FaucetOff, FaucetOn, FireDetector,
    SocketOn, SocketOff, StairsOn, StairsOff, StairSpeed, CoolerAutoRun, CoolerBackgroundOff,
    CoolerBackgroundOn, CoolerFan, CoolerFanFast, CoolerFanSlow, CoolerPumpOff, CoolerPumpOn,
    Door, DoorClose, DoorOpen, AlarmOff, ColorWheel, Device, Message, User, Building, Block,
    Reload, Schedule, Upgrade, Products, Team, ServerConnected, ServerDisconnected, Location,
    AmplifireOn, AmplifireOff, KeyButtonLamp, KeyButtonScene, TouchKeyButtonLeft,
    TouchKeyButtonRight, Bluetooth, SimCard, Cctv, Sms, DVR, NVR, TempHumidity, Menu, DoorLock,
    DoorLockOpen, RFRemote, TV, AirConditioner, Input, Call, Projector, DVDPlayer, Bluray,
    HomeTheater, SoundBar, TVBox, Log, Features, PirSensor, Hub, TouchPanel, Lock, Humidity,
    Temperature, Curtain_H_1, Curtain_H_2, Curtain_H_3, Curtain_H_4, Curtain_H_5, Curtain_V_1,
    Curtain_V_2, Curtain_V_3, Curtain_V_4, Curtain_V_5, Curtain_V_6, Curtain_V_7, PixelRGB,
    PixelDim, PixelColorful, PixelCenter, Pixel, PixelOff, UniversalRemote, Garage, TableLamp,
    FanStand, TeaPot, MokaPot, DeskLamp, Toaster, Switch, Blender, Extractor, Chandelier,
    LeftArrow, RightArrow, Folder, MicroSdCard, Laptop, Drive, File, MusicDefault,
    MusicDefaultSpecial, MusicMobile, RecordStart, RecordStop, ZellightOff, ZelLightMin,
    ZelLightHalf, ZelLightMax, AirConditionerFrame, AirConditionerFan, IOS_1, IOS_2, SwitchOn,
    SwitchOff, Server, RangeMeter, Image, DeviceMusic, Artist, LuxMeterMain, LuxMeterGage,
    LuxMeterIcon, Invisible, Door_V_1, Door_V_2, Door_V_3, Door_V_4, Door_V_5, Door_V_6,
    Door_H_1, Door_H_2, Door_H_3, Door_H_4, Door_H_5, Door_H_6, KeyButtonPump, KeyButtonSpeed,
    KeyButtonClose, KeyButtonStop, KeyButtonOpen, KeyButtonCooler, MultiMeter, Effect, FanCoil,
    ThermostaticController, ThermostatPanel, ATS, TouchKey, Repeat, Flame, StartButton,
    // The drawer and the main menu.
    Apps, CloudDownload, Search, Widgets, Download, Inbox, Logout, Email,
    // Adding remotes from the code database and air-conditioner modes.
    Plus, Copy, Snowflake, WaterDrop, Sun, SwapVertical, Autorenew,
    // What plays in a music zone and its controls.
    RepeatOne, Shuffle, SkipNext, SkipPrevious, Play, Pause, Heart, HeartOutline, PlaylistAdd, Equalizer, VolumeHigh,
};

inline constexpr int kImagesListCount = 234;

// The picture's name, e.g. "NoPlan"; "" for a value outside the list.
QString imagesListName(ImagesList image);
// "assets/images/" + name + ".png"; "" for a value outside the list.
QString imagePath(ImagesList image);
// The value whose name is exactly `name`; nullopt for any other text.
std::optional<ImagesList> imagesListFromName(const QString &name);
