/*
 * Converts a remote trigger to and from its program-file object; the key codes keep their order
 * both ways.
 */
#include "models/scenario/smart_scenario/remote_condition.h"

Json RemoteCondition::toJson() const
{
    Json j = Json::object();
    j["type"] = type;
    j["remoteId"] = remoteId;
    j["data"] = Json::array();
    for (int d : data)
        j["data"].push_back(d);
    return j;
}

std::shared_ptr<RemoteCondition> RemoteCondition::read(const Json &j)
{
    auto c = std::make_shared<RemoteCondition>();
    c->remoteId = json::reqInt(j, "remoteId");
    for (const Json &d : json::reqArray(j, "data")) {
        // Checked first because get<int>() converts a fractional number without complaint: 3.7
        // would be stored as key code 3.
        if (!d.is_number_integer())
            throw JsonReadError("\"data\" holds an entry that is not an integer");
        c->data.push_back(d.get<int>());
    }
    c->type = json::reqInt(j, "type");
    return c;
}
