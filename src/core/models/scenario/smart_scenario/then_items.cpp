/*
 * Converts a switching action to and from its object, with ThenItem handling each entry of
 * "items". One unreadable entry throws out of ThenItems::read, so no partly filled action is
 * returned.
 */
#include "models/scenario/smart_scenario/then_items.h"

Json ThenItem::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["st"] = st;
    return j;
}

ThenItem ThenItem::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("an item of \"items\" is not an object");
    return {json::reqInt(j, "id"), json::reqInt(j, "st")};
}

Json ThenItems::toJson(const QString &) const
{
    Json j = Json::object();
    // Created before the loop so that an action without items still writes an empty array.
    j["items"] = Json::array();
    for (const ThenItem &i : items)
        j["items"].push_back(i.toJson());
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

std::shared_ptr<ThenItems> ThenItems::read(const Json &j)
{
    auto t = std::make_shared<ThenItems>();
    for (const Json &i : json::reqArray(j, "items"))
        t->items.push_back(ThenItem::fromJson(i));
    t->type = json::reqInt(j, "type");
    t->readDelay(j);
    return t;
}
