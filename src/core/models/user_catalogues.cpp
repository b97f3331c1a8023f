/*
 * Turns account catalogue rows from JSON into plain value objects and back again. Each reader
 * fills a default-constructed object key by key and returns it only at the end, so an exception on
 * the way leaves no half-read row with the caller. The writers use the same key names as the
 * readers, which lets a written row be read again, and the types share no state.
 */
#include "models/user_catalogues.h"

Employee Employee::fromJson(const Json &j)
{
    Employee e;
    e.building_id = json::optInt(j, "building_id");
    e.employee_id = json::optInt(j, "employee_id");
    // Only the integer 1 is active; a JSON true is not.
    e.active = json::flag(j, "active");
    return e;
}

Json Employee::toJson() const
{
    Json j = Json::object();
    j["building_id"] = building_id;
    j["employee_id"] = employee_id;
    // Written as a number because the reader takes only the integer 1 as active: a JSON true
    // written here would come back as false.
    j["active"] = active ? 1 : 0;
    return j;
}

TouchKeyType TouchKeyType::fromJson(const Json &j)
{
    TouchKeyType t;
    t.id = json::reqInt(j, "id");
    t.touch_key_group_id = json::reqInt(j, "touch_key_group_id");
    t.name = json::reqString(j, "name");
    t.key_1 = json::reqInt(j, "key_1");
    t.key_2 = json::reqInt(j, "key_2");
    t.key_3 = json::reqInt(j, "key_3");
    t.key_4 = json::reqInt(j, "key_4");
    t.key_5 = json::reqInt(j, "key_5");
    t.key_6 = json::reqInt(j, "key_6");
    t.key_7 = json::reqInt(j, "key_7");
    t.key_8 = json::reqInt(j, "key_8");
    return t;
}

Json TouchKeyType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["touch_key_group_id"] = touch_key_group_id;
    j["name"] = name.toStdString();
    j["key_1"] = key_1;
    j["key_2"] = key_2;
    j["key_3"] = key_3;
    j["key_4"] = key_4;
    j["key_5"] = key_5;
    j["key_6"] = key_6;
    j["key_7"] = key_7;
    j["key_8"] = key_8;
    return j;
}

CrmInfo CrmInfo::fromJson(const Json &j)
{
    CrmInfo c;
    c.id = json::reqInt(j, "id");
    c.table_field_id = json::reqInt(j, "table_field_id");
    c.name = json::reqString(j, "name");
    c.value = json::reqString(j, "value");
    return c;
}

Json CrmInfo::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["table_field_id"] = table_field_id;
    j["name"] = name.toStdString();
    j["value"] = value.toStdString();
    return j;
}

ServerMessage ServerMessage::fromJson(const Json &j)
{
    ServerMessage m;
    m.id = json::reqInt(j, "id");
    m.text = json::reqString(j, "text");
    m.onceShow = json::flag(j, "once_show");
    const QString type = json::reqString(j, "message_type");
    // The comparison is exact, so "Info" with a capital throws instead of falling back to the
    // default type.
    if (type == QLatin1String("info"))
        m.messageType = ServerMessageType::info;
    else if (type == QLatin1String("update"))
        m.messageType = ServerMessageType::update;
    else
        throw JsonReadError("\"message_type\" names no type: " + type.toStdString());
    m.image = json::reqString(j, "image");
    auto expire = j.find("expire_at");
    // A missing, null or non-string expiry leaves expireAt empty and does not reject the message.
    if (expire != j.end() && expire->is_string()) {
        const QString text = QString::fromStdString(expire->get<std::string>());
        QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        // A second layout for text the ISO parser turns down. If this fails too, the message is
        // kept without an expiry.
        if (!at.isValid())
            at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (at.isValid())
            m.expireAt = at;
    }
    m.hide = json::reqBool(j, "hide");
    m.param1 = json::reqString(j, "param_1");
    m.param2 = json::reqString(j, "param_2");
    return m;
}

Json ServerMessage::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["text"] = text.toStdString();
    j["once_show"] = onceShow ? 1 : 0;
    // A two-way choice: a further enumerator would be written as "update" until it gets a branch
    // here and in fromJson.
    j["message_type"] = messageType == ServerMessageType::info ? "info" : "update";
    j["image"] = image.toStdString();
    j["expire_at"] = expireAt ? Json(expireAt->toString(Qt::ISODateWithMs).toStdString())
                              : Json(nullptr);
    j["hide"] = hide;
    j["param_1"] = param1.toStdString();
    j["param_2"] = param2.toStdString();
    return j;
}
