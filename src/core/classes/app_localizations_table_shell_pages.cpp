// Local files, help pages, utilities, the building list's own additions and
// the ticket conversation: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Relative day of a message
    {"today", "امروز", "today", nullptr, P},
    {"yesterday", "دیروز", "yesterday", nullptr, P},

    // Help button and the list of help pages (Persian in every language)
    {"chooseFromList", "از لیست زیر انتخاب کنید", "Choose from the list below", nullptr, P},
    {"nothingToShow", "اطلاعاتی جهت نمایش وجود ندارد", "Nothing to show", nullptr, P},

    // Building list: the access warning's button and the expand button
    {"showDetails", "جزئیات", "Details", nullptr, L},
    {"account", "حساب کاربری", "Account", nullptr, L},
    {"close", "بستن", "Close", "إغلاق", L},

    // Ticket conversation page (Persian in every language)
    {"conversationOf", "گفتگوی ", "Conversation of ", nullptr, P},
    {"messageHint", "پیام ...", "Message ...", nullptr, P},
    {"ticketNew", "جدید", "new", nullptr, P},
    {"noConversationYet", "هنوز گفتگویی ثبت نشده است. اولین پیام خود را بنویسید",
     "No conversation yet. Write your first message", nullptr, P},
    {"download", "دانلود", "Download", nullptr, P},
    {"fileDownloaded", "فایل با موفقیت دانلود شد", "File downloaded successfully", nullptr, P},
    {"maxUploadSize", "حداکثر حجم فایل قابل آپلود 8 مگابایت است", "The largest uploadable file is 8 megabytes",
     nullptr, P},
    {"attention", "توجه", "Attention", nullptr, P},
    {"answerRequired", "متن پاسخ به تیکت الزامی است", "The answer text is required", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsShellPages() { return appLocalizationsChunk(kRows); }
