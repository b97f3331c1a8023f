#pragma once
// Helpers of the building data model tests: the account fixture, signing a
// user in, and a recorder that stands in for the transports.

#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <vector>
#include "services/session.h"
#include "support/test_session.h"

namespace model_fixture {

inline Json account()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("account fixture missing");
    std::optional<Json> j = json::parse(file.readAll().toStdString());
    if (!j)
        qFatal("account fixture is not JSON");
    return *j;
}

// Reads the record and makes it the signed-in user.
inline std::shared_ptr<User> signIn(const Json &record)
{
    std::shared_ptr<User> user = User::fromJson(record);
    currentSession().auth().setUser(user);
    return user;
}

inline std::shared_ptr<Building> building(int id)
{
    for (const auto &b : currentSession().auth().user()->buildings)
        if (b && b->id == id)
            return b;
    return nullptr;
}

struct Sent
{
    CommandTypes type;
    int board; // 0: no board
    std::optional<ConnectionMode> forced;
    Json body;
};

// Collects what would go to the boards while it lives.
class Recorder
{
public:
    Recorder()
    {
        currentSession().links().setSink(
            [this](const Command &c, KnxDevice *d, std::optional<ConnectionMode> forced) {
                sent.push_back({c.commandType(), d ? d->id : 0, forced, c.toJson()});
            });
    }
    ~Recorder() { currentSession().links().setSink({}); }
    std::vector<Sent> sent;
};

// A building record with the required lists, empty.
inline Json minimalBuilding(int id = 5)
{
    return Json{{"id", id},         {"users", Json::array()},   {"items", Json::array()},
                {"floors", Json::array()}, {"regions", Json::array()}, {"devices", Json::array()},
                {"cameras", Json::array()}, {"cameraRegions", Json::array()}};
}

inline QStringList keys(const Json &j)
{
    QStringList k;
    for (auto it = j.begin(); it != j.end(); ++it)
        k << QString::fromStdString(it.key());
    return k;
}

} // namespace model_fixture

// Json converts to nearly anything, which confuses QCOMPARE: compare the texts.
#define QCOMPARE_JSON(actual, expected)                                                            \
    QCOMPARE(QString::fromStdString(json::dump(Json(actual))),                                     \
             QString::fromStdString(json::dump(Json(expected))))
