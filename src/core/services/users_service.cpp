/*
 * Asks the server for a building's users, or to remove one, and reports "ok" or nothing through
 * done. Both calls hold a waiting notice open until the reply arrives. A refresh replaces the
 * building's user list and saves the account; a removal changes nothing locally, so the list shows
 * it only after another refresh.
 */
#include "services/users_service.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>

#include <exception>

namespace {
// A language other than fa and en gets the Arabic text.
QString tr3(Language language, const QString &fa, const QString &en, const QString &ar)
{
    switch (language) {
    case Language::fa: return fa;
    case Language::en: return en;
    default: return ar;
    }
}

// Shown until the returned handle's last copy goes.
std::shared_ptr<Snackbar::Waiting> showDownloading(AccountServices &session)
{
    return session.snackbar().showWaiting(tr3(session.language(), QStringLiteral("لطفا شکیبا باشید"), QStringLiteral("Please Wait"),
                      QStringLiteral("انتظر من فضلك")),
                  tr3(session.language(), QStringLiteral("دستگاه در حال دریافت اطلاعات شما از سرور می باشد"),
                      QStringLiteral("Device is downloading from server"),
                      QStringLiteral("يتم تنزيل الجهاز من الخادم")));
}

// An unreadable row becomes null and is logged, so one bad row does not cost the caller the
// others.
std::shared_ptr<User> readUser(const Json &row)
{
    try {
        return User::fromJson(row);
    } catch (const std::exception &e) {
        qWarning().noquote() << "building user row skipped:" << e.what();
        return nullptr;
    }
}
} // namespace

// The building is looked up by id when the reply arrives, not before the call, because the account
// may have been replaced meanwhile. With no user, no such building or an unusable reply, the old
// list stays and done gets nullopt.
void UsersService::refreshUsers(int buildingId, Done done)
{
    auto wait = showDownloading(m_session);
    auto api = ApiManager::create(m_session, &m_session, Urls::getUsers, true, Json{{"id", std::to_string(buildingId)}});
    api->connect([this, buildingId, done, wait](const QString &text) mutable {
        // Dropping this copy of the handle lets the notice close before done runs; the lambda is
        // mutable for this.
        wait.reset();
        std::optional<QString> result;
        const std::shared_ptr<User> &user = m_auth.user();
        std::optional<Json> reply = json::parse(text);
        std::shared_ptr<Building> building;
        if (user)
            for (const auto &b : user->buildings)
                if (b && b->id == buildingId)
                    building = b;
        if (reply && reply->is_object() && building) {
            std::vector<std::shared_ptr<User>> users;
            // The administrator comes first, then the users in the reply's order. An administrator
            // and three rows, one of them unreadable, give a list of three.
            auto admin = reply->find("admin");
            if (admin != reply->end())
                if (auto u = readUser(*admin))
                    users.push_back(u);
            auto rows = reply->find("users");
            if (rows != reply->end() && rows->is_array())
                for (const Json &row : *rows)
                    if (auto u = readUser(row))
                        users.push_back(u);
            // The list is replaced in one step and before save(), so the saved account holds the
            // new one.
            building->users = std::move(users);
            m_auth.save();
            m_session.snackbar().show({}, tr3(m_session.language(), QStringLiteral("با موفقیت انجام شد"),
                                              QStringLiteral("done successfully"), QStringLiteral("فعلت بنجاح")));
            result = QStringLiteral("ok");
        }
        if (done)
            done(result);
    });
}

void UsersService::removeUser(int buildingId, int userId, Done done)
{
    auto wait = showDownloading(m_session);
    auto api = ApiManager::create(m_session, &m_session, Urls::removeUser, true,
                                  Json{{"building_id", std::to_string(buildingId)},
                                       {"user_id", std::to_string(userId)}});
    api->connect([done, wait](const QString &text) mutable {
        wait.reset();
        std::optional<QString> result;
        std::optional<Json> reply = json::parse(text);
        // A missing "msg" falls back to a null value, which is unequal to "ok", so it counts as a
        // failure.
        if (reply && reply->is_object() && reply->value("msg", Json()) == "ok")
            result = QStringLiteral("ok");
        if (done)
            done(result);
    });
}
