// Sockets, shutters, doors and locks, fan coils and air conditioners, the
// transfer switch: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Page titles of the socket, door, fan-coil and transfer-switch dialogs
    {"applianceStatus", "وضعیت", "Status", "الحالة", L},

    // Socket dialog
    {"outletProtected", "محافظت شده", "protected", nullptr, L},
    {"outletUnprotected", "محافظت نشده", "unprotected", nullptr, L},

    // Shutter and door dialogs
    {"shutterControl", "کنترل کرکره", "Shutter control", nullptr, L},
    {"motionOpen", "باز کردن", "open", nullptr, L},
    {"motionStop", "توقف", "stop", nullptr, L},
    {"motionClose", "بستن", "close", nullptr, L},
    // The shutter's place and travel; %1: how far open, 0 to 100
    {"shutterOpenPercent", "%1٪ باز", "%1% open", nullptr, L},
    {"shutterOpening", "در حال باز شدن", "opening", nullptr, L},
    {"shutterClosing", "در حال بسته شدن", "closing", nullptr, L},

    // Door lock dialog
    {"lockSwipeToOpen", "برای باز کردن بکشید", "Swipe to open", nullptr, P},

    // Fan coil and air conditioner dialog
    {"fanCoilRoomTemperature", "دمای محیط", "Environment temperature", nullptr, L},
    {"fanCoilOff", "خاموش", "off", "ايقاف", L},
    {"fanCoilOn", "روشن", "on", "على", L},
    {"fanCoilMinimum", "حداقل", "minimum", nullptr, L},
    {"fanCoilAuto", "Auto", "Auto", nullptr, L},

    // Transfer switch dialog
    {"atsOff", "خاموش", "Off", nullptr, P},
    {"atsAutomatic", "خودکار", "Automatic", nullptr, P},
    {"atsManualStart", "روشن کردن دستی ژنراتور", "Start the generator manually", nullptr, P},
    // Around the standby time: "<before> 10 minutes <after>".
    {"atsManualStartBefore", "در صورت روشن کردن دستی ژنراتور، اگر تا قبل از",
     "After a manual start, if the mains supply does not fail before", nullptr, P},
    {"atsManualStartAfter", "برق شهری قطع نشود، به حالت خاموش بر میگردد", "the switch returns to off", nullptr, P},
    {"atsStartCount", "تعداد دفعات استارت", "Number of start attempts", nullptr, P},
    {"atsTimes", " مرتبه", " times", nullptr, P},
    {"atsStandbyTime", "حداکثر زمان آماده به کار", "Maximum standby time", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsOutlet() { return appLocalizationsChunk(kRows); }
