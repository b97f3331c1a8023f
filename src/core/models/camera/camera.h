#pragma once
// Cameras and recorders of a building, their catalogue types and the links
// that show a camera channel in a region.

#include "constants/json.h"

#include <QHostAddress>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Building;
class Region;

// A camera model of the user's catalogue.
class CameraType
{
public:
    int id = 0;
    QString name;
    QString type; // "NVR", "DVR" or anything else for a single camera
    QString url_pattern_sd;
    QString url_pattern_hd;
    QString title_param_1;
    QString title_param_2;

    // "id" required; the texts "" when missing or null.
    static CameraType fromJson(const Json &j);
    Json toJson() const;

    bool isNVR() const { return type == QLatin1String("NVR"); }
    bool isDVR() const { return type == QLatin1String("DVR"); }
};

// One camera channel shown in one region.
class CameraRegion
{
public:
    int id = 0;
    int camera_id = 0;
    int region_id = 0;
    QString cam_param_1;
    QString cam_param_2;
    std::shared_ptr<Region> regionCache;
    bool busy = false; // a removal is under way

    // "id" required; the rest 0 / "" when missing or null.
    static std::shared_ptr<CameraRegion> fromJson(const Json &j);
    // "id", "camera_id", "region_id", "cam_param_1", "cam_param_2".
    Json toJson() const;

    // The building's region with id region_id (cached); null when none.
    std::shared_ptr<Region> getRegion(const Building &building);
};

class Camera
{
public:
    int id = 0;
    QString name;
    int camera_type_id = 0;
    int building_id = 0;
    QString username;
    QString password;
    std::optional<QHostAddress> ip; // none when the text is no IPv4/IPv6 address
    int port = 0;
    std::vector<std::shared_ptr<CameraRegion>> regionsCache;
    std::optional<CameraType> typeCache;

    // Every key but "ip" is required; throws JsonReadError.
    static std::shared_ptr<Camera> fromJson(const Json &j);
    // "id", "name", "camera_type_id", "building_id", "username", "password",
    // "ip" (text; null when there is no address), "port".
    Json toJson() const;

    // The links of this camera whose region the user may see (cached once non-empty).
    const std::vector<std::shared_ptr<CameraRegion>> &getCameraRegions(const Building &building);
    // The catalogue row of the building's account (cached); none when it is missing.
    std::optional<CameraType> getCameraType(const Building &building);
};
