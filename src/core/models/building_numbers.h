#pragma once
// The ids and mobile numbers of the people who may use a building, as the main
// board keeps them (the "users" key of the board item database).

#include "constants/json.h"

#include <QString>

#include <optional>
#include <vector>

class Building;
class User;

class UserNumber
{
public:
    // A given user overrides id and number with its id and mobile number.
    explicit UserNumber(qint64 id = 0, const QString &number = {}, const User *user = nullptr);

    qint64 id = 0;
    QString number; // "" for support staff

    // "id" integer and "number" text, both required.
    static UserNumber fromJson(const Json &j);
    Json toJson() const; // {"id", "number"}
};

class BuildingNumbers
{
public:
    struct Args
    {
        qint64 admin = 0;
        const Building *building = nullptr;
        qint64 building_id = 0;
        qint64 emp = 0;
        std::optional<std::vector<qint64>> emp_list{};
        std::vector<std::optional<UserNumber>> numbers{};
        qint64 uv = 0;
    };
    // Without a building the fields take the given values; with one they are
    // built from its users and its employee rows of the signed-in user.
    BuildingNumbers() = default;
    explicit BuildingNumbers(Args args);

    std::vector<std::optional<UserNumber>> numbers;
    qint64 uv = 0;
    qint64 admin = 0;
    qint64 emp = 0;
    std::optional<std::vector<qint64>> emp_list;
    qint64 building_id = 0;

    // Every key but "emp_list" is required; throws JsonReadError.
    static BuildingNumbers fromJson(const Json &j);
    // "emp_list", "numbers", "uv", "admin", "emp", "building_id".
    Json toJson() const;
};
