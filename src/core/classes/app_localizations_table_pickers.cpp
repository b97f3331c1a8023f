// Keypad pads, week view and colour pickers: texts. Rows as in app_localizations_table.cpp.
// The common "ok" row lives in the main table.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Code and mobile-number pads
    {"enterSentCode", "کد ارسال شده را وارد کنید", "Enter sent code", "أدخل الرمز المرسل", L},
    {"enterMobileNumber", "شماره موبایل را وارد نمایید", "Enter the mobile number", "أدخل رقم الجوال", L},
    // The prompt of the code pad for a new user's alarm password
    {"enterNewUserSecurityCode", "رمز امنیتی کاربر جدید را وارد کنید",
     "Enter the new user's security code", nullptr, P},

    // Week view: one-letter day names, Persian in every language
    {"weekdaySaturdayShort", "ش", "Saturday", nullptr, P},
    {"weekdaySundayShort", "ی", "Sunday", nullptr, P},
    {"weekdayMondayShort", "د", "Monday", nullptr, P},
    {"weekdayTuesdayShort", "س", "Tuesday", nullptr, P},
    {"weekdayWednesdayShort", "چ", "Wednesday", nullptr, P},
    {"weekdayThursdayShort", "پ", "Thursday", nullptr, P},
    {"weekdayFridayShort", "ج", "Friday", nullptr, P},

    // Colour picker dialog
    {"selectDesiredColor", "رنگ مورد نظر را انتخاب کنید", "Select the desired color", "اختر اللون المطلوب", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsPickers() { return appLocalizationsChunk(kRows); }
