/*
 * Converts cameras, camera types and camera-to-region links to and from JSON, and resolves the ids
 * they hold into objects. Records are read with bare ids; the lookups run on first use against the
 * building passed in, or its account for types. A successful lookup is cached in the object and
 * returned from then on, while an unsuccessful one is tried again at the next call.
 */
#include "models/camera/camera.h"

#include "models/building.h"
#include "models/region.h"
#include "models/user.h"

CameraType CameraType::fromJson(const Json &j)
{
    CameraType t;
    t.id = json::reqInt(j, "id");
    t.name = json::optString(j, "name");
    t.type = json::optString(j, "type");
    t.url_pattern_sd = json::optString(j, "url_pattern_sd");
    t.url_pattern_hd = json::optString(j, "url_pattern_hd");
    t.title_param_1 = json::optString(j, "title_param_1");
    t.title_param_2 = json::optString(j, "title_param_2");
    return t;
}

Json CameraType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["type"] = type.toStdString();
    j["url_pattern_sd"] = url_pattern_sd.toStdString();
    j["url_pattern_hd"] = url_pattern_hd.toStdString();
    j["title_param_1"] = title_param_1.toStdString();
    j["title_param_2"] = title_param_2.toStdString();
    return j;
}

// The link's own id is the one required field. region_id is not checked here; getRegion() resolves
// it later.
std::shared_ptr<CameraRegion> CameraRegion::fromJson(const Json &j)
{
    auto r = std::make_shared<CameraRegion>();
    r->id = json::reqInt(j, "id");
    r->camera_id = json::optInt(j, "camera_id");
    r->region_id = json::optInt(j, "region_id");
    r->cam_param_1 = json::optString(j, "cam_param_1");
    r->cam_param_2 = json::optString(j, "cam_param_2");
    return r;
}

Json CameraRegion::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["camera_id"] = camera_id;
    j["region_id"] = region_id;
    j["cam_param_1"] = cam_param_1.toStdString();
    j["cam_param_2"] = cam_param_2.toStdString();
    return j;
}

// Once a region is found, region_id and the building are not consulted again, and the cached
// pointer keeps the region alive.
std::shared_ptr<Region> CameraRegion::getRegion(const Building &building)
{
    if (!regionCache)
        regionCache = building.findRegion(region_id);
    return regionCache;
}

std::shared_ptr<Camera> Camera::fromJson(const Json &j)
{
    auto c = std::make_shared<Camera>();
    c->id = json::reqInt(j, "id");
    c->name = json::reqString(j, "name");
    c->camera_type_id = json::reqInt(j, "camera_type_id");
    c->building_id = json::reqInt(j, "building_id");
    c->username = json::reqString(j, "username");
    c->password = json::reqString(j, "password");
    // An ip that is absent, not text or not numeric leaves the field unset without rejecting the
    // camera.
    auto ip = j.find("ip");
    if (ip != j.end() && ip->is_string()) {
        QHostAddress address;
        // setAddress accepts only numeric IPv4/IPv6 forms, never host names.
        if (address.setAddress(QString::fromStdString(ip->get<std::string>())))
            c->ip = address;
    }
    c->port = json::reqInt(j, "port");
    return c;
}

Json Camera::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["camera_type_id"] = camera_type_id;
    j["building_id"] = building_id;
    j["username"] = username.toStdString();
    j["password"] = password.toStdString();
    // An unset ip is written as null, which fromJson() accepts because it tests for text first.
    j["ip"] = ip ? Json(ip->toString().toStdString()) : Json(nullptr);
    j["port"] = port;
    return j;
}

// For camera 7 with links to an allowed region, a forbidden one and an unknown one, the result
// holds just the first link. A non-empty list is not rebuilt when links or permissions change. The
// reference points into this camera and must not outlive it.
const std::vector<std::shared_ptr<CameraRegion>> &Camera::getCameraRegions(const Building &building)
{
    if (regionsCache.empty())
        for (const auto &link : building.cameraRegions) {
            if (!link || link->camera_id != id)
                continue;
            const std::shared_ptr<Region> region = building.findRegion(link->region_id);
            if (region && region->allowed)
                regionsCache.push_back(link);
        }
    return regionsCache;
}

// Types belong to the account, so a building without one gives nullopt. The first type with a
// matching id is copied, which makes the cache independent of the user's list.
std::optional<CameraType> Camera::getCameraType(const Building &building)
{
    if (!typeCache)
        if (const std::shared_ptr<User> user = building.account())
            for (const CameraType &t : user->cameraTypes)
                if (t.id == camera_type_id) {
                    typeCache = t;
                    break;
                }
    return typeCache;
}
