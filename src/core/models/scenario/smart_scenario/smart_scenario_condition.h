#pragma once
// The triggers and conditions of a program: one record family, one class per
// kind, each with its object in the program file. A record is a trigger or a
// condition only by the program list it sits in.

#include "constants/json.h"

#include <memory>

class SmartScenarioCondition
{
public:
    virtual ~SmartScenarioCondition() = default;

    // The kind's "type" code (1 to 14); a few editors switch it within a kind.
    int type = 0;

    // The kind's object, keys in the board's order.
    virtual Json toJson() const = 0;

    // Picks the kind from "type". Throws JsonReadError when a known kind's
    // required key is missing or has the wrong type. An object of no known
    // kind that holds nothing besides "type" is a new time record; one that
    // holds more is kept whole (UnknownCondition) so that a program written
    // by a newer board keeps it.
    static std::shared_ptr<SmartScenarioCondition> fromJson(const Json &j);

protected:
    explicit SmartScenarioCondition(int type) : type(type) {}
    SmartScenarioCondition(const SmartScenarioCondition &) = default;
    SmartScenarioCondition &operator=(const SmartScenarioCondition &) = default;
};

// The hold time of the kinds that have one: the condition counts only once
// the item has kept its state that long. Milliseconds, 0 none.
class KSTimeCondition
{
public:
    int ksTime = 0;

protected:
    // "ksTime", missing or null 0.
    void readKsTime(const Json &j) { ksTime = json::optInt(j, "ksTime"); }
};

// A condition of a kind this client does not know: its object as read,
// written back unchanged.
class UnknownCondition final : public SmartScenarioCondition
{
public:
    explicit UnknownCondition(Json raw);
    Json toJson() const override { return m_raw; }
    const Json &raw() const { return m_raw; }

private:
    Json m_raw;
};
