#pragma once
// Board hardware versions and their default databases, from the account's
// catalogues ("versions", "versionDefaults").

#include "constants/json.h"
#include "models/communications/command.h"

#include <QString>

#include <optional>

class AppConfig;

class Version
{
public:
    int id = 0;
    QString persian_name;
    QString type_name; // hardware name shown for a board
    double version = -1.0;
    int is_device = 0;
    int product_id = 0;
    int subset_device = 0;
    VersionCommunicationMode communication_mode = VersionCommunicationMode::both;

    // "id", "persian_name", "type_name" required; "version" a number or -1.0;
    // the ints 0 when null; "communication_mode" "ip"/"modbus"/"both", missing
    // or null `both`, any other text throws JsonReadError.
    static Version fromJson(const Json &j);
    // "id", "persian_name", "type_name", "version", "subset_device",
    // "product_id", "is_device", "communication_mode".
    Json toJson() const;
    // The product picture on the main server that `settings` name.
    QString getImage(const AppConfig &settings) const;
};

class VersionDefault
{
public:
    int id = 0;
    std::optional<int> version_id;
    std::optional<int> version;
    std::optional<int> disable;
    std::optional<int> device_code;
    std::optional<QString> title;
    std::optional<QString> description;

    // "id" required; the others a value of their type or none.
    static VersionDefault fromJson(const Json &j);
    // "id", "version_id", "version", "disable", "title", "device_code", "description".
    Json toJson() const;
};

// The name of a communication mode ("ip", "modbus", "both").
QString versionCommunicationModeName(VersionCommunicationMode mode);
