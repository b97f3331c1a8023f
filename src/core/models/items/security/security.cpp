/*
 * Holds the alarm panel's state and turns user actions into telegrams for it. Two zone lists exist
 * side by side: zones comes from the board's reports, and sensors comes from the server options
 * through fillOptions and stands in while the first is empty. Changes to zones or activation end
 * in sendSet, which sends the whole panel state rather than the one changed value. Reports return
 * through onUpdateItem, which replaces the lists it receives, marks faulty zones and then emits
 * stateReported. For the server, generateOptions joins the configured zones and users with the
 * building's items and members.
 */
#include "models/items/security/security.h"

#include "classes/app_localizations.h"
#include "classes/cipher.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/communications/commands/telegrams/security_telegrams.h"
#include "models/items/send_telegram.h"
#include "models/items/item_report.h"
#include "models/user.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

SecurityZone SecurityZone::fromOptions(const Json &j)
{
    SecurityZone z;
    z.id = json::reqInt(j, "sensor_id");
    z.status = json::optInt(j, "status", 0);
    return z;
}

SecurityZone SecurityZone::fromJson(const Json &j)
{
    SecurityZone z;
    z.id = json::reqInt(j, "id");
    z.status = json::reqInt(j, "status");
    return z;
}

Json SecurityZone::toJson() const { return Json{{"id", id}, {"status", status}}; }

Json SecurityZone::toDBJson(const Building &building) const
{
    const std::shared_ptr<Item> sensor = getSensor(building);
    return Json{{"id", id}, {"port", sensor ? sensor->on : 0}};
}

std::shared_ptr<Item> SecurityZone::getSensor(const Building &building) const
{
    std::shared_ptr<Item> item = building.findItem(id);
    // Any item of the building can carry the id, so the kind is tested before the item counts as
    // the zone's sensor.
    return item && item->kind() == ItemTypes::PIR_SENSOR ? item : nullptr;
}

SecurityUser SecurityUser::fromJson(const Json &j)
{
    SecurityUser u;
    u.userId = json::reqInt(j, "user_id");
    u.isAdmin = json::reqInt(j, "is_admin");
    u.password = json::reqString(j, "password");
    return u;
}

std::shared_ptr<User> SecurityUser::getUser(const Building &building) const
{
    for (const auto &member : building.users)
        if (member && member->id == userId)
            return member;
    return nullptr;
}

std::optional<QString> SecurityUser::decryptedPassword(const Building &building) const
{
    const std::shared_ptr<User> member = getUser(building);
    if (!member)
        return std::nullopt;
    try {
        const Cipher cipher(QString::fromLatin1(member->mobile.toUtf8().toBase64()));
        QString text = cipher.decryptBase64(password).trimmed();
        // Control characters 8 and 0 are not whitespace, so the first trim stops at them. Removing
        // them can expose spaces that stood before them, which the second trim takes: "1234 "
        // followed by character 8 ends as "1234".
        text.remove(QChar(8));
        text.remove(QChar(0));
        return text.trimmed();
    } catch (const std::exception &) {
        // Callers treat an undecipherable password as an ordinary result: generateOptions writes
        // null for it and the password check answers that there is no access.
        return std::nullopt;
    }
}

SecurityRemote SecurityRemote::fromJson(const Json &j)
{
    SecurityRemote r;
    r.code = json::reqInt(j, "code");
    const std::optional<QString> name = report::optText(j, "name");
    // The index serves only this fallback name and is not kept; without one the name ends in 0.
    r.name = name ? *name : QStringLiteral("ریموت ") + QString::number(json::optInt(j, "index", 0));
    r.enableKey = json::reqInt(j, "enableKey");
    r.disableKey = json::reqInt(j, "disableKey");
    return r;
}

void Security::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // Taken before the commit, which can replace status; the comparison below needs the old value.
    const int before = status;
    const bool taken = report::commit(*this, data, [this](const Json &m, SecurityState &next) {
        if (auto v = report::optInt(m, "status"))
            next.status = *v;
        if (auto v = report::optInt(m, "enableDelay"))
            next.enableDelay = *v;
        if (auto v = report::optInt(m, "alarmOff"))
            next.alarmOff = *v;
        if (auto v = report::optInt(m, "guardTime"))
            next.guardTime = *v;
        if (auto v = report::optBool(m, "alarm"))
            next.alarm = *v;
        if (auto v = report::optInt(m, "delayCounter"))
            next.delayCounter = *v;
        // Zones are read before faults so that a report carrying both puts its fault flags on the
        // new zones. A missing key keeps the old list, while an empty list empties it.
        if (const Json *list = report::optList(m, "zones")) {
            next.zones.clear();
            for (const Json &z : *list)
                next.zones.push_back(SecurityZone::fromJson(z));
        }
        // Faults name ports while zones hold item ids, so the two meet through the sensor: a fault
        // list of [7] marks the zone whose sensor has 7 in `on`. Without a building the ports are
        // still stored, but no zone is marked.
        if (const Json *list = report::optList(m, "faults")) {
            next.faults.clear();
            for (const Json &f : *list) {
                // An entry of another type throws out of the reading instead of being skipped.
                if (!f.is_number_integer())
                    throw JsonReadError("\"faults\" holds a value that is not an integer");
                next.faults.push_back(f.get<int>());
            }
            // Flags are only set here; a new zone list clears them.
            if (const std::shared_ptr<Building> building = getBuilding())
                for (SecurityZone &zone : next.zones)
                    if (const std::shared_ptr<Item> sensor = zone.getSensor(*building))
                        for (int port : next.faults)
                            if (port == sensor->on)
                                zone.fault = true;
        }
        if (const Json *list = report::optList(m, "remotes")) {
            next.remotes.clear();
            for (const Json &r : *list)
                next.remotes.push_back(SecurityRemote::fromJson(r));
        }
    });
    // A report that was not taken over neither shows a message nor emits the signal.
    if (!taken)
        return;
    // Only a change between two reported states is announced, never the first report.
    if (before != status && (before == 0 || before == 1) && (status == 0 || status == 1)) {
        const std::shared_ptr<Building> building = getBuilding();
        if (AccountServices *session = services())
            session->snackbar().show(building ? building->name : QString(),
                                     status == 1 ? QStringLiteral("سیستم امنیتی فعال شد")
                                                 : QStringLiteral("سیستم امنیتی غیر فعال شد"));
    }
    emit stateReported();
}

// The telegram is filled from the fields as they stand, so a caller changing a setting must assign
// it before sending. Only the status comes from the argument, which lets an arm request go out
// while the kept status still shows what the board reported. Fault flags are left out.
void Security::sendSet(int requested) const
{
    SECURITY_SET::Panel panel;
    panel.status = requested;
    panel.enableDelay = enableDelay;
    panel.alarmOff = alarmOff;
    panel.guardTime = guardTime;
    panel.alarm = alarm;
    panel.delayCounter = delayCounter;
    for (const SecurityZone &z : zones)
        panel.zones.push_back(SECURITY_SET::Zone{z.id, z.status});
    sendTelegram(*this, SECURITY_SET(id, panel));
}

void Security::set() const { sendSet(status); }

bool Security::setActivation(int requested) const
{
    const bool anyIn = std::any_of(zones.cbegin(), zones.cend(), [](const SecurityZone &z) { return z.status == 1; });
    // Only the board's list counts here: with zones empty, arming is refused even if sensors has a
    // zone switched in. A request of 0 skips the test, so the panel can be disarmed with no zone
    // in.
    if (requested != 0 && !anyIn) {
        if (AccountServices *session = services())
            session->snackbar().show(QStringLiteral("هشدار"), QStringLiteral("ابتدا یکی از ناحیه های امنیتی را فعال کنید"));
        return false;
    }
    sendSet(requested);
    return true;
}

// Returns a copy. While the board's list is empty, the options are read again at each call, so the
// configured zones follow a change of options.
std::vector<SecurityZone> Security::shownZones()
{
    if (!zones.empty())
        return zones;
    fillOptions();
    return sensors;
}

bool Security::setSecurityRegionState(int zoneId, int newStatus)
{
    // The telegram is built from zones, so the configured list is copied there first; otherwise
    // the changed zone would go out without the others. From then on zones is no longer empty and
    // is the list shown.
    if (zones.empty()) {
        fillOptions();
        zones = sensors;
    }
    const auto zone = std::find_if(zones.begin(), zones.end(), [zoneId](const SecurityZone &z) { return z.id == zoneId; });
    if (zone == zones.end())
        return false;
    // Stored before set(), which reads the list. Unlike the activation status, this change is
    // visible before the board answers.
    zone->status = newStatus;
    set();
    return true;
}

bool Security::toggleZone(int zoneId)
{
    // The copy keeps the iterator valid and the old status readable while setSecurityRegionState
    // changes zones.
    const std::vector<SecurityZone> shown = shownZones();
    const auto zone = std::find_if(shown.cbegin(), shown.cend(), [zoneId](const SecurityZone &z) { return z.id == zoneId; });
    if (zone == shown.cend())
        return false;
    // The count is taken from the board's list, as the board arms by it.
    const auto in = std::count_if(zones.cbegin(), zones.cend(), [](const SecurityZone &z) { return z.status == 1; });
    // With zone 5 in and zone 6 out, a tap on 5 finds a count of 1 and is refused; with both in,
    // the count is 2 and 5 is switched out. While zones is empty the count is 0, so switching out
    // a configured zone is refused as well.
    if (zone->status == 1 && in <= 1) {
        if (AccountServices *session = services())
            session->snackbar().show(session->text("warning"), session->text("alarmOneZoneActive"));
        return false;
    }
    return setSecurityRegionState(zoneId, zone->status == 0 ? 1 : 0);
}

void Security::stateRequest() const { sendTelegram(*this, FULL_STATE_REQUEST(id)); }

void Security::enableLearn(int learn) const { sendTelegram(*this, SECURITY_ENABLE_LEARN(id, learn)); }

void Security::setRemote(const SecurityRemote &remote) const
{
    sendTelegram(*this, SAVE_REMOTE(id, remote.code, remote.name, remote.enableKey, remote.disableKey));
    // Learning is switched off after the fob has been sent; callers rely on this and send no
    // second telegram for it.
    enableLearn(0);
}

void Security::removeRemote(const SecurityRemote &remote) const
{
    sendTelegram(*this, DELETE_REMOTE(id, remote.code, remote.enableKey, remote.disableKey));
}

void Security::getRemotes() const { sendTelegram(*this, GET_REMOTES(id)); }

Security &Security::fillOptions()
{
    try {
        // Absent options or options of another form leave both lists untouched.
        if (!options || !options->is_object())
            return *this;
        if (const Json *list = report::optList(*options, "sensors")) {
            // Entries gather in a local list that replaces the member only once all have been
            // read. If the third of five sensors is malformed, the old sensors stay, and users is
            // not reached because the exception leaves both blocks.
            std::vector<SecurityZone> read;
            for (const Json &z : *list)
                read.push_back(SecurityZone::fromOptions(z));
            sensors = std::move(read);
        }
        if (const Json *list = report::optList(*options, "users")) {
            std::vector<SecurityUser> read;
            for (const Json &u : *list)
                read.push_back(SecurityUser::fromJson(u));
            users = std::move(read);
        }
    } catch (const std::exception &) {
        // A malformed entry leaves the list it belongs to as it was.
    }
    return *this;
}

std::vector<int> Security::alarmUserIds()
{
    fillOptions();
    std::vector<int> ids;
    for (const SecurityUser &u : users)
        ids.push_back(u.userId);
    return ids;
}

std::optional<Json> Security::generateOptions() const
{
    // fillOptions changes sensors and users, so constness is cast away to refresh them from the
    // options before they are written out.
    auto *self = const_cast<Security *>(this);
    self->fillOptions();
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        throw std::runtime_error("the alarm panel's building is not loaded");
    // This local array hides the member zones. Its rows come from sensors, the configured list, so
    // zones reported by the board do not get in.
    Json zones = Json::array();
    for (const SecurityZone &z : sensors)
        zones.push_back(z.toDBJson(*building));
    Json userRows = Json::array();
    std::optional<int> admin;
    for (const SecurityUser &u : users) {
        const std::shared_ptr<User> member = u.getUser(*building);
        // A missing member stops the whole result, while an undecipherable password only makes
        // that row's "pass" null.
        if (!member)
            throw std::runtime_error("an alarm user is not a member of the building");
        const std::optional<QString> pass = u.decryptedPassword(*building);
        userRows.push_back(Json{{"id", u.userId},
                                {"mobile", member->mobile.toStdString()},
                                {"pass", pass ? Json(pass->toStdString()) : Json(nullptr)}});
        // The first administrator in list order wins: with users 4 (0), 7 (1) and 9 (1), the
        // result names 7.
        if (!admin && u.isAdmin == 1)
            admin = u.userId;
    }
    if (!admin)
        throw std::runtime_error("the alarm panel has no administrator");
    return Json{{"sensors", zones}, {"users", userRows}, {"admin", *admin}};
}
