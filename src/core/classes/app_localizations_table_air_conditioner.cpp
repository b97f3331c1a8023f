// Air conditioners by remote: the control dialog with its display, and
// learning a numbered extra button. The display's and the control panel's
// words are the same in every language. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // The display and the control panels (the same words in every language)
    {"acMode", "Mode", "Mode", "Mode", L},
    {"acFan", "Fan", "Fan", "Fan", L},
    {"acTemp", "Temp", "Temp", "Temp", L},
    {"acSwing", "Swing", "Swing", "Swing", L},
    {"acAuto", "Auto", "Auto", "Auto", L},
    {"acCool", "Cool", "Cool", "Cool", L},
    {"acDry", "Dry", "Dry", "Dry", L},
    {"acFanMode", "Fan", "Fan", "Fan", L},
    {"acHeat", "Heat", "Heat", "Heat", L},

    // Learning an extra button
    {"acAddCommand", "افزودن دستور ", "Add command ", nullptr, L},
    {"acSelectMode", "مد را انتخاب کنید", "Select mode", nullptr, L},
    {"acSelectFan", "سرعت فن را انتخاب کنید", "Select fan speed", nullptr, L},
    {"acSetTemperature", "دما را روی مقدار مورد نظر تنظیم کنید", "Set the temperature to the desired value", nullptr, L},
    {"acNextStep", "مرحله بعد", "next step", nullptr, L},
    {"acPowerOffHint",
     "دما را روی مقدار انتخاب شد و مد و فن را روی حالت انتخاب شده قرار دهید سپس کولر را خاموش کنید",
     "Set the temperature to the selected value and set the mode and fan to the selected state, then turn off the cooler",
     nullptr, L},
    {"acPowerOnHint", "کولر را روشن کنید", "Turn on the air conditioner", nullptr, L},
    {"acLearnDone", "تنظیم ریموت کولر گازی به اتمام رسید.",
     "Setting the remote control of the air conditioner has been completed.", nullptr, L},
    {"acWarning", "اخطار", "Warning", "تحذير", L},
    {"acFormatMismatch", "فرمت اطلاعات دکمه فشرده شده با بقیه دکمه های ریموت همخوانی ندارد",
     "The information format of the pressed button does not match the rest of the remote buttons", nullptr, L},
};
} // namespace

AppLocalizationsChunk appLocalizationsAirConditioner() { return appLocalizationsChunk(kRows); }
