#pragma once
// Catalogue rows the server sends with the account: support-staff access rows,
// touch-key layouts, CRM fields and server announcements.

#include "constants/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A support-staff member's access to a building.
class Employee
{
public:
    int building_id = 0;
    int employee_id = 0;
    bool active = false; // true exactly when "active" is the integer 1

    static Employee fromJson(const Json &j);
    // "building_id", "employee_id", "active" (1/0).
    Json toJson() const;
};

// A touch-key panel layout; every key is required.
class TouchKeyType
{
public:
    int id = 0;
    int touch_key_group_id = 0;
    QString name;
    int key_1 = 0, key_2 = 0, key_3 = 0, key_4 = 0, key_5 = 0, key_6 = 0, key_7 = 0, key_8 = 0;

    static TouchKeyType fromJson(const Json &j);
    Json toJson() const;
};

// A field of the CRM server (ticket status and section names).
class CrmInfo
{
public:
    int id = 0;
    int table_field_id = 0;
    QString name;
    QString value;

    static CrmInfo fromJson(const Json &j);
    Json toJson() const;
};

enum class ServerMessageType { info, update };

// An announcement of the server; never stored.
class ServerMessage
{
public:
    int id = 0;
    QString text;
    bool onceShow = false;
    ServerMessageType messageType = ServerMessageType::info;
    QString image;
    std::optional<QDateTime> expireAt;
    bool hide = false;
    QString param1;
    QString param2;

    // Unknown "message_type" names throw JsonReadError.
    static ServerMessage fromJson(const Json &j);
    // "id", "text", "once_show", "message_type", "image", "expire_at", "hide", "param_1", "param_2".
    Json toJson() const;
};
