#pragma once
// The fonts bundled with the client. The views name fonts logically
// ("IranYekan", "IranYekanEnglish", "SevenSegment"); this maps each to the
// family that is actually bundled: Vazirmatn for the text of every language,
// DSEG7 for seven-segment read-outs.

#include <QString>

namespace appfonts {

// Registers the bundled text fonts with the application (once; later calls do
// nothing; the seven-segment ones follow when their family is first asked
// for). Needs a QGuiApplication. A font file that is missing is reported
// and its logical name falls back to the default family.
void load();

// The real family for a logical name; unknown names are returned unchanged so
// a view may also name a system family directly.
QString family(const QString &logicalName);

} // namespace appfonts
