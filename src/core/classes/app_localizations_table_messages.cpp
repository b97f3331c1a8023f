// The server messages, inbox, help list and log dialogs: texts. Rows as in
// app_localizations_table.cpp. The messages and inbox dialogs speak Persian in
// every language; so do the log dialog's title and the help list.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true; // Persian in every language

const AppLocalizationsRow kRows[] = {
    // Server messages dialog (its download button is the shared "download")
    {"messagesTitle", "پیام ها", "Messages", nullptr, P},
    {"messageNext", "بعدی", "Next", nullptr, P},
    {"dontShowMessageAgain", "دیگر این پیام را نشان نده", "Don't show this message again", nullptr, P},

    // Inbox
    {"inboxTitle", "صندوق پیام", "Inbox", nullptr, P},
    {"inboxEmpty", "پیامی وجود ندارد", "There is no message", nullptr, P},

    // Log dialog
    {"logTitle", "لاگ", "Log", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsMessages() { return appLocalizationsChunk(kRows); }
