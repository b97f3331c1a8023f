/*
 * Converts the number records of a building to and from JSON, and builds them afresh when a
 * building is given. In that case the people come from the building's user list and the employee
 * rows of its account, so both must be filled first. The result orders administrator, members, one
 * guest, then support staff. Null rows and an absent staff list survive reading and writing.
 */
#include "models/building_numbers.h"

#include "models/building.h"
#include "models/user.h"

#include <algorithm>

UserNumber::UserNumber(qint64 id, const QString &number, const User *user)
    : id(user ? user->id : id), number(user ? user->mobile : number)
{
}

UserNumber UserNumber::fromJson(const Json &j)
{
    return UserNumber(json::reqInt64(j, "id"), json::reqString(j, "number"));
}

Json UserNumber::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["number"] = number.toStdString();
    return j;
}

BuildingNumbers::BuildingNumbers(Args args)
    : numbers(std::move(args.numbers)), uv(args.uv), admin(args.admin), emp(args.emp),
      emp_list(std::move(args.emp_list)), building_id(args.building_id)
{
    const Building *building = args.building;
    if (!building)
        return;
    // Rows passed in are dropped, but a passed admin id stays when no user is an administrator.
    numbers.clear();
    const User *firstAdmin = nullptr;
    for (const auto &u : building->users)
        if (u && u->isAdmin) {
            firstAdmin = u.get();
            break;
        }
    if (firstAdmin)
        admin = firstAdmin->id;
    uv = building->users_version;
    building_id = building->id;

    const std::vector<Employee> rows = building->employees();
    // The first active row gives the id, and 0 means no active support staff.
    emp = 0;
    for (const Employee &e : rows)
        if (e.active) {
            emp = e.employee_id;
            break;
        }

    if (firstAdmin)
        numbers.emplace_back(UserNumber(0, {}, firstAdmin));
    for (const auto &u : building->users)
        if (u && !u->isAdmin && u->role != QLatin1String("guest"))
            numbers.emplace_back(UserNumber(0, {}, u.get()));
    // Only the first guest row is listed; further guests add nothing.
    for (const auto &u : building->users)
        if (u && u->role == QLatin1String("guest")) {
            numbers.emplace_back(UserNumber(0, {}, u.get()));
            break;
        }

    // Inactive staff enter this list but not the numbers. With rows 7 active and 9 inactive, emp
    // is 7, emp_list is [7, 9] and only 7 is added to numbers, unless a user there already has id
    // 7.
    emp_list = std::vector<qint64>();
    for (const Employee &e : rows) {
        emp_list->push_back(e.employee_id);
        const bool listed = std::any_of(numbers.begin(), numbers.end(), [&](const auto &n) {
            return n && n->id == e.employee_id;
        });
        if (e.active && !listed)
            numbers.emplace_back(UserNumber(e.employee_id, QString()));
    }
}

BuildingNumbers BuildingNumbers::fromJson(const Json &j)
{
    Args args;
    // A null row becomes an empty entry, which toJson writes back as null, so positions are kept.
    for (const Json &row : json::reqArray(j, "numbers"))
        args.numbers.push_back(row.is_null() ? std::nullopt
                                             : std::optional<UserNumber>(UserNumber::fromJson(row)));
    args.uv = json::reqInt64(j, "uv");
    auto list = j.find("emp_list");
    // A missing or null list stays unset, which differs from a list with no entries.
    if (list != j.end() && !list->is_null()) {
        if (!list->is_array())
            throw JsonReadError("\"emp_list\" is not a list");
        args.emp_list = std::vector<qint64>();
        for (const Json &e : *list) {
            if (!e.is_number_integer())
                throw JsonReadError("\"emp_list\" holds a value that is not an integer");
            args.emp_list->push_back(e.get<qint64>());
        }
    }
    args.admin = json::reqInt64(j, "admin");
    args.emp = json::reqInt64(j, "emp");
    args.building_id = json::reqInt64(j, "building_id");
    return BuildingNumbers(std::move(args));
}

Json BuildingNumbers::toJson() const
{
    Json j = Json::object();
    if (emp_list)
        j["emp_list"] = *emp_list;
    else
        j["emp_list"] = nullptr;
    Json rows = Json::array();
    for (const auto &n : numbers)
        rows.push_back(n ? n->toJson() : Json(nullptr));
    j["numbers"] = std::move(rows);
    j["uv"] = uv;
    j["admin"] = admin;
    j["emp"] = emp;
    j["building_id"] = building_id;
    return j;
}
