/*
 * Converts board versions and their default databases between JSON and objects, and builds the
 * picture address of a version's product. Version replaces absent optional values with fixed
 * defaults, so its output no longer shows that they were absent. VersionDefault keeps absence as
 * an empty optional through the small helpers below and writes it as null.
 */
#include "models/version.h"

#include "constants/app_config.h"

namespace {
std::optional<int> optionalInt(const Json &j, const char *key)
{
    auto it = j.find(key);
    // Missing and null count as the same here. A present value goes to the strict reader, so one
    // of the wrong kind is not mistaken for none.
    if (it == j.end() || it->is_null())
        return std::nullopt;
    return json::reqInt(j, key);
}

std::optional<QString> optionalText(const Json &j, const char *key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    return json::reqString(j, key);
}

// The key stays in the output with a null, which optionalInt reads back as none.
Json orNull(const std::optional<int> &v) { return v ? Json(*v) : Json(nullptr); }
Json orNull(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
} // namespace

QString versionCommunicationModeName(VersionCommunicationMode mode)
{
    switch (mode) {
    case VersionCommunicationMode::ip:
        return QStringLiteral("ip");
    case VersionCommunicationMode::modbus:
        return QStringLiteral("modbus");
    case VersionCommunicationMode::both:
        // Leaves the switch for the final return, which also gives a value outside the enumerators
        // a name.
        break;
    }
    return QStringLiteral("both");
}

Version Version::fromJson(const Json &j)
{
    Version v;
    v.id = json::reqInt(j, "id");
    v.persian_name = json::reqString(j, "persian_name");
    v.type_name = json::reqString(j, "type_name");
    auto version = j.find("version");
    // An integer 3 becomes 3.0, while the text "3" is no number and gives -1.0.
    v.version = (version != j.end() && version->is_number()) ? version->get<double>() : -1.0;
    v.is_device = json::optInt(j, "is_device");
    v.product_id = json::optInt(j, "product_id");
    v.subset_device = json::optInt(j, "subset_device");
    const QString mode = json::optString(j, "communication_mode", QStringLiteral("both"));
    // Checked before the conversion so that an unknown name is reported with its text and never
    // becomes a mode.
    if (mode != QLatin1String("ip") && mode != QLatin1String("modbus")
        && mode != QLatin1String("both"))
        throw JsonReadError("\"communication_mode\" names no mode: " + mode.toStdString());
    v.communication_mode = versionCommunicationModeFromName(mode);
    return v;
}

Json Version::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["persian_name"] = persian_name.toStdString();
    j["type_name"] = type_name.toStdString();
    j["version"] = version;
    j["subset_device"] = subset_device;
    j["product_id"] = product_id;
    j["is_device"] = is_device;
    j["communication_mode"] = versionCommunicationModeName(communication_mode).toStdString();
    return j;
}

QString Version::getImage(const AppConfig &settings) const
{
    // With product_id 7 the address ends in displayImage/7.
    return settings.mainServer + QStringLiteral("/api/products/displayImage/")
           + QString::number(product_id);
}

VersionDefault VersionDefault::fromJson(const Json &j)
{
    VersionDefault d;
    d.id = json::reqInt(j, "id");
    d.version_id = optionalInt(j, "version_id");
    d.version = optionalInt(j, "version");
    d.disable = optionalInt(j, "disable");
    d.device_code = optionalInt(j, "device_code");
    d.title = optionalText(j, "title");
    d.description = optionalText(j, "description");
    return d;
}

Json VersionDefault::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["version_id"] = orNull(version_id);
    j["version"] = orNull(version);
    j["disable"] = orNull(disable);
    j["title"] = orNull(title);
    j["device_code"] = orNull(device_code);
    j["description"] = orNull(description);
    return j;
}
