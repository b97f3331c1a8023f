/*
 * Converts a text message action to and from its object; "id" and "message" are required, and type
 * stays at the constructor's 2.
 */
#include "models/scenario/smart_scenario/then_sms.h"

Json ThenSms::toJson(const QString &) const
{
    Json j = Json::object();
    j["message"] = message.toStdString();
    j["id"] = id;
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

std::shared_ptr<ThenSms> ThenSms::read(const Json &j)
{
    auto t = std::make_shared<ThenSms>();
    t->id = json::reqInt(j, "id");
    t->message = json::reqString(j, "message");
    t->readDelay(j);
    return t;
}
