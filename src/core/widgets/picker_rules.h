#pragma once
// The value rules of the rename dialog and of the number, slider and time
// pickers, kept apart from the views so they are tested directly.

#include <QString>

#include <optional>

namespace PickerRules {

// ----- Rename -----
// The confirm button is enabled while the text has at least minLength characters.
bool renameCanConfirm(const QString &text, int minLength);
// With a pattern, the text is accepted when the pattern matches anywhere in it
// (a search, case-insensitive); without one (empty) always. A pattern that is
// not a valid expression refuses every text.
bool renameAccepts(const QString &text, const QString &pattern);

// ----- Slider picker -----
// Whole numbers only: halves away from zero.
int roundHalfAwayFromZero(double value);
// The slider has as many divisions as the integer part of max (not max - min),
// so 0..100 moves by 1, -20..20 by 2 and 0..12 by 1. At least one division.
int sliderDivisions(double min, double max);
double sliderStep(double min, double max);
// A slider position turned into the picked value: snapped to the divisions,
// kept inside min..max, rounded to a whole number.
int sliderValue(double position, double min, double max);

// ----- Number picker -----
int clampNumber(int value, int min, int max);

// ----- Time picker -----
enum class TimePart { Millisecond, Second, Minute, Hour, Day };
// The full range of a wheel: 980 ms, 59 s, 59 min, 23 h, 30 days.
int fullRange(TimePart part);
// The wheel's step: 20 for milliseconds, 1 otherwise.
int wheelStep(TimePart part);
// The wheel's upper bound: the matching part of maxTime when it is not 0,
// otherwise the part's full range (each wheel alone, not the total).
int wheelMax(TimePart part, int maxTimePart);
// A value placed on its wheel: clamped to 0..wheelMax and, for milliseconds,
// down to a multiple of 20.
int wheelValue(TimePart part, int value, int maxTimePart);

} // namespace PickerRules
