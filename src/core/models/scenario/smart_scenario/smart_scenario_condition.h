#pragma once
// The triggers and conditions of a program: one record family, one class per
// kind, each with its object in the program file. A record is a trigger or a
// condition only by the program list it sits in.

#include "constants/json.h"

#include <memory>
#include <type_traits>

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

    // The kinds that name one item and hold its state for a time share one
    // head: "id", "type", "ksTime", and "st" where the kind has a state (a
    // bool for key and input, a number for the item kind). `idRequired`
    // false: a missing "id" reads 0, as the measured kinds always did.
    template <class C> static std::shared_ptr<C> readHeldItem(const Json &j, bool idRequired)
    {
        auto c = std::make_shared<C>();
        if constexpr (requires { c->st; }) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(c->st)>, bool>)
                c->st = json::reqBool(j, "st");
            else
                c->st = json::reqInt(j, "st");
        }
        c->id = idRequired ? json::reqInt(j, "id") : json::optInt(j, "id");
        c->type = json::reqInt(j, "type");
        c->ksTime = json::optInt(j, "ksTime");
        return c;
    }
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
