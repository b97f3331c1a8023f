// Bluetooth pairing requests of music boards: texts. Rows as in app_localizations_table.cpp.
// The request dialog speaks Persian in every language; its buttons are the
// common "ok" and "cancel" rows of the main table.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true; // Persian in every language

const AppLocalizationsRow kRows[] = {
    {"bluetoothAccess", "دسترسی به بلوتوث", "Bluetooth access", nullptr, P},
    // The question: bluetoothQuestionUser, the phone's user, bluetoothQuestionPlayer,
    // the music player's name, bluetoothQuestionCode (the spaces are the texts' own).
    {"bluetoothQuestionUser", "اگر دسترسی کاربر ", "If you approve the access of user ", nullptr, P},
    {"bluetoothQuestionPlayer", "به بلوتوث ", "to the Bluetooth of ", nullptr, P},
    {"bluetoothQuestionCode",
     " را تایید می کنید، کد ارسال شده برای کاربر را در کادر زیر وارد نمایید",
     ", enter the code sent to the user in the box below", nullptr, P},
    {"bluetoothCode", "کد", "Code", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsBluetooth() { return appLocalizationsChunk(kRows); }
