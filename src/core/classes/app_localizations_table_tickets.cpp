// Ticket bubble, the guest requests pushed by the cloud and the desktop
// notifications: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Guest request: the administrator's one-line dialog; %1 is the request's "name".
    // The Persian wording is fixed: the name runs into the verb without a blank.
    {"guestAccessQuestion", "آیا اجازه دسترسی به %1می دهید؟", "Do you allow access to %1?",
     "هل تسمح بالوصول إلى %1؟", L},

    // Desktop notification: the label of its click (what the click opens is the notification's own)
    {"notificationOpen", "باز کردن", "Open", "فتح", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsTickets() { return appLocalizationsChunk(kRows); }
