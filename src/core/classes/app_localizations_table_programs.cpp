// Programs: the one-line descriptions of triggers, conditions and actions,
// delays, run states and repetition. Rows as in app_localizations_table.cpp.
// The descriptions are glued from these pieces: every blank inside a text,
// and the few at a text's end, are part of what the board's users know.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Hold time of a key, item, input, thermostat, light sensor or meter; %1 a duration text
    {"programDescHoldTime", "و در مدت %1 تغییر وضعیت ندهد", "and will not change status within %1", nullptr, L},

    // State of a switched item: what a trigger waits for, what a condition asks
    {"programDescTriggerOn", "وصل شد", "be On", nullptr, L},
    {"programDescTriggerOff", "قطع شد", "be Off", nullptr, L},
    {"programDescConditionOn", "وصل باشد", "be On", nullptr, L},
    {"programDescConditionOff", "قطع باشد", "be Off", "يكون خارجًا", L},

    // An item a condition names is gone from the building
    {"programDescUnknownKey", "کلید نامشخص", "Unknown key", nullptr, L},
    {"programDescUnknownInput", "ورودی ناشناس", "Unknown input", nullptr, L},
    {"programDescUnknownItem", "آیتم شناسایی نشد", "Unknown item", nullptr, L},
    // A record of a kind this client does not know, and an in-day mode it does not know
    {"programDescUnknown", "نامشخص", "Unknown", "مجهول", L},

    // Light sensor: %1 the sensor, %2 the percentage. The English condition
    // wording is the board's own ("precent") and is kept.
    {"programDescLuxMoreTrigger", "روشنایی %1 بیشتر از %2 درصد شد", "brightness of %1 be more than %2 percent", nullptr, L},
    {"programDescLuxMoreCondition", "روشنایی %1 بیشتر از %2 درصد باشد", "brightness of %1 be more than %2 precent", nullptr, L},
    {"programDescLuxLessTrigger", "روشنایی %1 کمتر از %2 درصد شد", "brightness of %1 be less than %2 percent", nullptr, L},
    {"programDescLuxLessCondition", "روشنایی %1 کمتر از %2 درصد باشد", "brightness of %1 be less than %2 precent", nullptr, L},

    // Meter: %1 the measured quantity, %2 the meter
    {"programDescMeterOf", "%1 %2", "%1 of %2", nullptr, L},
    {"programDescUnitAmper", "آمپر", "amper", nullptr, L},
    {"programDescUnitVolt", "ولت", "volt", nullptr, L},
    {"programDescUnitWatt", "وات", "watt", nullptr, L},

    // Comparisons of meters and thermostats
    {"programDescEqualTo", "برابر با", "equal to", nullptr, L},
    {"programDescLessThan", "کمتر از", "less than", nullptr, L},
    {"programDescMoreThan", "بیشتر از", "more than", nullptr, L},
    {"programDescBetween", "بین", "between", nullptr, L},
    {"programDescAnd", "و", "and", nullptr, L},

    // Thermostat
    {"programDescTemperature", "دما", "temperature", nullptr, L},
    {"programDescHumidity", "رطوبت", "humidity", nullptr, L},
    {"programDescDegree", "درجه", "degree", nullptr, L},
    {"programDescPercent", "درصد", "percent", nullptr, L},

    {"programDescRemoteKeyPressed", "دکمه ریموت فشرده شد", "remote key pressed", nullptr, L},

    // Alarm panel, as a condition and as an action (after the panel's name)
    {"programDescSecurityArm", "فعال شود", "be activated", "يتم تفعيله", L},
    {"programDescSecurityDisarm", "قطع باشد", "be Off", "يكون خارجًا", L},
    {"programDescSecurityAlarm", "آژیر بکشد", "sound the alarm", nullptr, L},

    // Motion sensors
    {"programDescDetect", "تشخیص", "Detect", nullptr, L},
    {"programDescPresence", "حضور", "presence", nullptr, L},
    {"programDescAbsence", "عدم حضور", "absence", nullptr, L},
    {"programDescIn", "در", "in", nullptr, L},

    // Fire detector; %1 the detector
    {"programDescFireDetectedIn", "تشخیص حریق در %1", "Fire detected in %1", nullptr, P},

    // Time: a range, and a point relative to a special time of the day
    {"programDescFrom", "از", "from", nullptr, L},
    {"programDescTo", "تا", "to", nullptr, L},
    {"programDescDuring", "هنگام", "during", nullptr, L},
    {"programDescMinute", "دقیقه", "Minute", "دقيقة", L},
    {"programDescAfter", "بعد از", "After", "بعد", L},
    {"programDescBefore", "قبل از", "before", nullptr, L},
    {"programDescFajrAzan", "اذان صبح", "Fajr Azan", nullptr, L},
    {"programDescSunrise", "طلوع آفتاب", "Sunrise", nullptr, L},
    {"programDescZhuhrAzan", "اذان ظهر", "Zhuhr Azan", nullptr, L},
    {"programDescSunset", "غروب آفتاب", "Sunset", nullptr, L},
    {"programDescMaghribAzan", "اذان مغرب", "Maghrib Azan", nullptr, L},
    {"programDescMidnight", "نیمه شب", "Midnight", nullptr, L},
    // A special time the board names by a number this client does not know
    {"programDescUnknownSpecialTime", "زمان نامشخص", "unknown time", nullptr, L},

    // Actions. %1 a duration text (before an action; the blank after it counts)
    {"programDescAfterDelay", "بعد از %1 ", "After %1 ", "بعد %1 ", L},
    // %1 the scene
    {"programDescSceneRun", "سناریو %1 اجرا شود", "scenario %1 be executed", nullptr, L},
    {"programDescSceneNotFound", "سناریو یافت نشد", "scenario not found", nullptr, L},
    // %1 the message, %2 the user
    {"programDescSendSms", "پیام %1 به %2 فرستاده شود", "send %1 message to %2", nullptr, L},
    // %1 the user
    {"programDescCallWith", "با %1 تماس گرفته شود", "Call with %1", nullptr, L},
    {"programDescItemOn", "وصل شود", "be On", nullptr, L},
    {"programDescItemOff", "قطع شود", "be off", nullptr, L},
    {"programDescItemToggle", "تغییر وضعیت دهد", "toggle status", nullptr, L},
    // %1 the music player
    {"programDescPlayOn", "پخش صوت در %1", "Play song on %1", nullptr, L},
    {"programDescStopOn", "توقف صوت در %1", "Stop song on %1", nullptr, L},
    {"programDescSetVolumeIn", "تنظیم صدا در %1", "Set Volume in %1", nullptr, L},
    // %1 the key, %2 the remote, %3 how it is pressed
    {"programDescRemoteButton", "دکمه %1 از %2 %3", "button %1 from %2 %3", nullptr, L},
    {"programDescLongPress", "برای مدت طولانی فشرده شود", "pressed for long time", nullptr, L},
    {"programDescShortPress", "برای مدت کوتاه فشرده شود", "pressed for short time", nullptr, L},

    // Run state of a program
    {"programDescStateReady", "برنامه آماده اجرا می باشد", "Program is ready to run", "البرنامج جاهز للتشغيل", L},
    {"programDescStateJustRun", "برنامه به تازگی اجرا شده و پس از زمان مشخص شده دوباره قابل اجراست",
     "Program has just been run and can be run again after the specified time",
     "تم تشغيل البرنامج للتو ويمكن تشغيله مرة أخرى بعد الوقت المحدد", L},
    {"programDescStateNotToday", "برنامه طبق زمان بندی امروز اجرا نخواهد شد",
     "Program will not run according to today's schedule", "لن يتم تشغيل البرنامج وفقًا لجدول اليوم", L},
    {"programDescStateInactive", "برنامه غیر فعال می باشد", "Program is inactive", "البرنامج غير نشط", L},

    // Repetition within a day; %1 a duration text
    {"programDescRunOncePerDay", "در شبانه روز فقط 1 بار اجرا شود", "Run only 1 time per day", nullptr, L},
    {"programDescSinceLastRun", "از آخرین اجرا حداقل %1 گذشته باشد", "It has been since the last execution %1", nullptr, L},
    {"programDescRunWhenever", "در شبانه روز هربار شرایط برآورده شد اجرا شود",
     "to be executed every time the conditions are met, day and night", nullptr, L},
    {"programDescRunEvery", "بصورت %1 در میان اجرا شود", "Run as %1 in between", nullptr, L},

    // Repetition over days; %1 the number of days left out between two runs
    {"programDescNoDailyRepeat", "بدون تکرار روزانه", "No daily repeat", nullptr, L},
    {"programDescDaily", "روزانه", "Daily", "يوميًا", L},
    {"programDescEveryDays", "%1 روز در میان", "Every %1 days", "كل %1 من الأيام", L},
    // %1 the dates, each on a line of its own
    {"programDescRunOnDates", "در روزهای %1 اجرا شود", "run on %1", nullptr, L},
    // Labels of the repetition types (the daily one is programDaily)
    {"programDescNoRepeat", "بدون تکرار", "No repeat", nullptr, L},
    {"programDescWeekDays", "روز هفته", "Week days", nullptr, L},
    {"programDescSelectDate", "انتخاب تاریخ", "Select date", "اختر التاريخ", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsPrograms() { return appLocalizationsChunk(kRows); }
