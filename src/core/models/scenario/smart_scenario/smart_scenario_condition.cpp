/*
 * Turns a stored trigger or condition into the class of its kind. The "type" code selects the
 * reader, which builds and fills the record; an object with an unlisted code is either replaced by
 * a fresh time record or wrapped whole.
 */
#include "models/scenario/smart_scenario/smart_scenario_condition.h"

#include "models/scenario/smart_scenario/fire_detector_condition.h"
#include "models/scenario/smart_scenario/input_condition.h"
#include "models/scenario/smart_scenario/item_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/remote_condition.h"
#include "models/scenario/smart_scenario/security_condition.h"
#include "models/scenario/smart_scenario/sensor_condition.h"
#include "models/scenario/smart_scenario/thermostat_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"

namespace {
// Returns 0 for a missing or non-integer "type"; no case below uses 0, so such an object takes the
// default path instead of throwing.
int typeOf(const Json &j)
{
    const auto it = j.find("type");
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
} // namespace

// The base class is initialised before m_raw, so typeOf reads the object before it is moved away.
UnknownCondition::UnknownCondition(Json raw)
    : SmartScenarioCondition(typeOf(raw)), m_raw(std::move(raw))
{
}

std::shared_ptr<SmartScenarioCondition> SmartScenarioCondition::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a condition is not an object");
    switch (typeOf(j)) {
    case 1:
    case 2:
        return TimeCondition::read(j);
    // Two codes share one class here; the reader stores the code, which keeps presence and absence
    // distinct.
    case 3:
    case 4:
        return SensorCondition::read(j);
    case 5:
        return KeyCondition::read(j);
    case 6:
        return SecurityCondition::read(j);
    case 7:
        return ItemCondition::read(j);
    case 8:
        return RemoteCondition::read(j);
    case 9:
        return InputCondition::read(j);
    case 10:
    case 11:
        return ThermostatCondition::read(j);
    case 12:
        return LuxCondition::read(j);
    case 13:
        return MultiMeterCondition::read(j);
    case 14:
        return FireDetectorCondition::read(j);
    default:
        break;
    }
    // Nothing to lose in an empty record: it becomes the editor's new time
    // record. Anything more is a kind of a newer board and is kept whole.
    const bool onlyType = j.empty() || (j.size() == 1 && j.contains("type"));
    // For example, {"type": 99} becomes a time record and loses the 99, while {"type": 99, "id":
    // 4} is kept as it is.
    if (onlyType)
        return std::make_shared<TimeCondition>();
    return std::make_shared<UnknownCondition>(j);
}
