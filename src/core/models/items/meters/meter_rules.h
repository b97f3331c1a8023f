#pragma once
// The small rules of the meters' views, kept apart from drawing so that they
// are tested as tables: number texts and the number filter, the multimeter's
// gauge and label, the lux pointer, the voltage manager's limits and the GSM
// module's charge-inquiry codes.

#include <QString>
#include <QStringList>

namespace MeterRules {

// The shortest decimal text that reads back to the same real, with ".0"
// after a whole number: 100 -> "100.0", 12.5 -> "12.5".
QString realText(double value);
// The value written with one decimal: 123 -> "123.0".
QString oneDecimal(double value);
// A number field's edit: every "," becomes ".", then only the leading part
// matching digits, at most one point and at most two digits after it stays.
QString numberFilter(const QString &text);
// The field's number; false (and nothing written) for "" or a lone ".".
bool parseNumber(const QString &text, double *value);

// The multimeter's unit symbol and mode sign: "A ~", "V --"; "" for a type
// other than 0..2.
QString multiMeterPrefix(int type, int ac);
// The tile label: the value with two decimals, a blank, the prefix.
QString multiMeterLabel(double value, int type, int ac);
// Where the needle stands on the scale 0..maxDisplay, 0..1; a value outside
// the scale stands at the nearer end, and a scale without length (0 or less,
// or not a number) puts the needle at 0.
double gaugeFraction(double value, double maxDisplay);
// The gauge arc: 240 degrees clockwise from 150 (angles clockwise from the
// rightward horizontal).
constexpr double kGaugeStart = 150;
constexpr double kGaugeSweep = 240;
double gaugeAngle(double value, double maxDisplay);
// The scale's five numbers, 0 to maxDisplay in quarters, each rounded to two
// decimals and written as shortly as it reads back ("12.5", "25"); all "0"
// on a scale without length.
QStringList gaugeScaleLabels(double maxDisplay);
// The quantity's colour as a Theme role: "warning" (amber, current),
// "danger" (red, voltage and any other), "accent" (blue, power).
QString multiMeterColourRole(int type);

// The lux meter's pointer: lux x 270 / 100 degrees clockwise, not clamped.
double luxPointerAngle(int lux);

// The voltage manager: a limit travels as its distance from 220 V.
constexpr int kMainsVolt = 220;
int voltDistance(int limit);
// The pickers' ranges (the high one ends at 271, not 270).
constexpr int kHighFirst = 230, kHighLast = 271;
constexpr int kLowFirst = 170, kLowLast = 213;
// The dialog takes a reported limit only when it is at least the picker's
// first value; otherwise it keeps what it shows.
int takeHigh(int reported, int shown);
int takeLow(int reported, int shown);
// The value a picker stands on: the picked one once it was touched and
// turned, else the limit.
int pickerValue(bool changed, int picked, int limit);

// The charge-inquiry USSD code of operator 0 (Irancell), 1 (Mci), 2 (Rightel);
// "" for any other.
QString gsmChargeCode(int operatorIndex);
QStringList gsmOperatorPictures();

} // namespace MeterRules
