/*
 * Turns stored device options into board rows and copies LED reports into the caller's fields. The
 * two report readers differ in strictness: readOutputReport() throws on a wrong type, while
 * readEffect() skips what it cannot use.
 */
#include "models/items/led_rows.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

namespace ledrows {

Json boardRows(const Json &devices)
{
    if (!devices.is_array())
        throw JsonReadError("\"devices\" is not a list");
    // Starts as an array so that no devices gives [] and not null.
    Json rows = Json::array();
    for (const Json &d : devices) {
        if (!d.is_object())
            throw JsonReadError("an entry of \"devices\" is not a map");
        rows.push_back(Json{{"id", itemOptions::value(d, "id")},
                            {"dId", itemOptions::value(d, "device_id")},
                            {"ps", itemOptions::value(d, "pixel_start")},
                            {"pc", itemOptions::value(d, "pixel_count")},
                            {"b", itemOptions::value(d, "is_backward")}});
    }
    return rows;
}

// Fields are written as the keys are read, so a throw midway leaves the earlier ones changed; pass
// the fields of a copy that is dropped on failure.
void readOutputReport(const Json &m, int &st, quint32 &color, int &sensorState, int &br, int &onBr,
                      int &offBr, int &deactiveTime, int &stepDelay, int &timeout,
                      quint32 &onColor, quint32 &offColor)
{
    // Comes before "st", so a report with both ends with the value of "st".
    if (report::present(m, "reset"))
        st = 0;
    if (auto v = report::optInt(m, "st"))
        st = *v;
    if (report::has(m, "g"))
        color = report::opaque(json::reqInt(m, "r"), json::reqInt(m, "g"), json::reqInt(m, "b"));
    auto integer = [&m](const char *key, int &field) {
        if (auto v = report::optInt(m, key))
            field = *v;
    };
    auto argbValue = [&m](const char *key, quint32 &field) {
        // Read as 64 bits because an opaque colour such as 0xFF000000 (4278190080) exceeds int.
        if (auto v = report::optInt64(m, key))
            field = quint32(*v);
    };
    integer("sensorState", sensorState);
    integer("br", br);
    integer("on_br", onBr);
    integer("off_br", offBr);
    integer("deactiveTime", deactiveTime);
    argbValue("on_color", onColor);
    argbValue("off_color", offColor);
    integer("stepDelay", stepDelay);
    integer("timeout", timeout);
}

void readEffect(const Json &m, int &effect, int &effectsCount)
{
    if (auto it = m.find("effect"); it != m.end() && it->is_number_integer()) {
        const qint64 v = it->get<qint64>();
        // Compared before narrowing, or 4294967301 would wrap to effect 5.
        if (v >= 0 && v < 20)
            effect = int(v);
    }
    if (auto it = m.find("effectsCount"); it != m.end() && it->is_number_integer())
        effectsCount = it->get<int>();
}

} // namespace ledrows
