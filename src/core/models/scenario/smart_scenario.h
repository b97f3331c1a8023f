#pragma once
// A program: triggers that start it, conditions that must hold, actions the
// board then carries out, and a repetition rule. The main board keeps each
// program as a file "/0:/SmartScenes/<id>" and reports which programs exist,
// with their run state, in its program list.

#include "constants/json.h"
#include "models/scenario/smart_scenario/repeat.h"

#include <QString>

#include <memory>
#include <vector>

class SmartScenarioCondition;
class Then;

class SmartScenario
{
public:
    // Run states the board reports; any other value is inactive.
    enum Active { Inactive = 0, Ready = 1, WaitingForRepeat = 2, NotToday = 3 };

    static QString folder() { return QStringLiteral("/0:/SmartScenes/"); }

    QString id; // Unix seconds as decimal text; names the file
    QString name;
    int index = 0; // kept as read
    int active = Ready;
    int delay = 0; // kept as read
    // An entry may be null.
    std::vector<std::shared_ptr<SmartScenarioCondition>> triggers;
    std::vector<std::shared_ptr<SmartScenarioCondition>> conditions;
    std::vector<std::shared_ptr<Then>> thenList;
    Repeat repeat;

    // A board list entry (it carries "active").
    static std::shared_ptr<SmartScenario> fromJson(const Json &entry);
    // Reads the keys present; a key that is absent keeps its field. From a
    // program file (listEntry false) `active` is kept. Throws JsonReadError
    // and then changes nothing.
    SmartScenario &fillFromJson(const Json &j, bool listEntry);
    // The program file: never "active". Throws JsonWriteError when an action
    // cannot be written.
    Json toJson() const;

    QString path() const { return folder() + id; }
    // Whether `id` may name a file in the program folder: letters, digits,
    // "-" and "_" only, so that no id from outside reaches another folder.
    static bool isSafeId(const QString &id);
    // The current time, `nowMs` since the epoch, as whole seconds in text.
    static QString createNewUniqueID(qint64 nowMs);
    // A trigger or condition is a time range.
    bool hasRangeTimeCondition() const;
};
