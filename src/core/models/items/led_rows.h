#pragma once
// What the LED strip and the stair lighting share: the board rows of their
// LED segments and the reading of their output state reports.

#include "constants/json.h"

namespace ledrows {

// One board row {"id", "dId", "ps", "pc", "b"} per entry of the options'
// "devices" ({"id", "device_id", "pixel_start", "pixel_count",
// "is_backward"}, values copied as stored, null when missing). Throws when
// the list is no list or an entry no map.
Json boardRows(const Json &devices);

// "reset", "st"; "r"/"g"/"b" when "g" is present (all three required then);
// "sensorState", "br", "on_br", "off_br", "deactiveTime", "stepDelay",
// "timeout" (integers); "on_color", "off_color" (32-bit ARGB integers).
// Throws JsonReadError on a value of the wrong type.
void readOutputReport(const Json &m, int &st, quint32 &color, int &sensorState, int &br, int &onBr,
                      int &offBr, int &deactiveTime, int &stepDelay, int &timeout,
                      quint32 &onColor, quint32 &offColor);

// "effect" (an index 0..19; anything else is ignored) and "effectsCount"
// (ignored when not an integer). Never throws.
void readEffect(const Json &m, int &effect, int &effectsCount);

} // namespace ledrows
