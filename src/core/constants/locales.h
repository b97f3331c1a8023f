#pragma once
// The languages of the user interface: which ones the language picker offers
// and which one the client starts in.

#include <QList>
#include <QString>

namespace constants {

struct LocaleOption
{
    QString name; // as shown in the picker, in its own language
    QString code; // the language code stored under "locale"
};

// The languages offered to the user, in picker order: English, then Persian.
// Arabic has texts but is not offered.
const QList<LocaleOption> &supportedLocales();

// The language part of a locale name ("en_US" and "en-US" give "en"), with the
// deprecated codes replaced by their current ones ("iw" gives "he").
QString languageCode(const QString &locale);

} // namespace constants
