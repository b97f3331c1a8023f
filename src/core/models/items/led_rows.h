#pragma once
// What the LED strip and the stair lighting share: the board rows of their
// LED segments, the reading of their output state reports and the output
// telegrams built over their state.

#include "constants/json.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/pixel/pixel.h"

#include <optional>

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

// PIXEL_UPDATE_OUTPUT for the output in state `s` (a strip's or a stair's):
// st is 1 whenever br or a colour is given; what is not given is the output's.
template <class OutputState>
PIXEL_UPDATE_OUTPUT onOffTelegram(int itemId, const OutputState &s, std::optional<int> st,
                                  std::optional<int> br, std::optional<quint32> color)
{
    return PIXEL_UPDATE_OUTPUT(itemId, br || color ? 1 : st.value_or(s.st), br.value_or(s.br),
                               color.value_or(s.color));
}

// PIXEL_CONFIG_OUTPUT's settings: `change` over the output's own, no
// programs and program mode off (a strip sets its own over these).
template <class OutputState>
PIXEL_CONFIG_OUTPUT::Config configOver(const OutputState &s, const PixelConfigChange &c)
{
    PIXEL_CONFIG_OUTPUT::Config k;
    k.sensorState = c.sensorState.value_or(s.sensorState);
    k.stepDelay = c.stepDelay.value_or(s.stepDelay);
    k.timeout = c.timeout.value_or(s.timeout);
    k.deactiveTime = c.deactive.value_or(s.deactiveTime);
    k.onBr = c.onBr.value_or(s.onBr);
    k.offBr = c.offBr.value_or(s.offBr);
    k.onColor = c.onColor.value_or(s.onColor);
    k.offColor = c.offColor.value_or(s.offColor);
    k.effect = c.effect.value_or(s.effect);
    k.st = s.st;
    k.br = s.br;
    k.color = s.color;
    return k;
}

} // namespace ledrows
