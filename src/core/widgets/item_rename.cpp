#include "widgets/item_rename.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "services/auth.h"

#include <QDebug>

namespace {

// The messages go to the account's session; a thing of no building (made on
// its own) has none and tells the newest session's.
Snackbar &renameSnackbar(AccountServices *services)
{
    return services ? services->snackbar() : Snackbar::instance();
}

void send(Urls url, int id, int buildingId, const QString &name, AccountServices *services,
          std::function<void()> rename, ItemRename::Done done)
{
    if (!services) {
        qWarning().noquote() << "not renamed: no account holds it";
        if (done)
            done(ItemRename::Result::Failed);
        return;
    }
    Snackbar &snackbar = renameSnackbar(services);
    snackbar.show(AppLocalizations::text("pleaseWait"), AppLocalizations::text("deviceDownloadingFromServer"));
    const Json params = {{"id", std::to_string(id)},
                         {"name", name.toStdString()},
                         {"building_id", std::to_string(buildingId)}};
    // The answer goes with the session whose snackbar tells it.
    std::shared_ptr<ApiManager> api = ApiManager::create(*services, &snackbar, url, true, params);
    api->connect([rename = std::move(rename), done = std::move(done), snackbar = &snackbar](const QString &text) {
        // No text: the request failed and the REST client has said so.
        ItemRename::Result result = ItemRename::Result::Failed;
        if (!text.isEmpty()) {
            const std::optional<Json> reply = json::parse(text);
            const bool ok = reply && reply->is_object() && reply->contains("msg")
                            && (*reply)["msg"].is_string() && (*reply)["msg"].get<std::string>() == "ok";
            if (ok) {
                rename();
                Auth::instance().save();
                result = ItemRename::Result::Renamed;
                snackbar->show(QString(), AppLocalizations::text("doneSuccessfully"));
            } else {
                // Anything but "ok" is a refusal: the name stays and the
                // person is told so, never that it was done.
                result = ItemRename::Result::Refused;
                snackbar->show(AppLocalizations::text("renameRefusedTitle"), AppLocalizations::text("renameRefused"));
            }
        }
        if (done)
            done(result);
    });
}

} // namespace

namespace ItemRename {

void renameItem(const std::shared_ptr<Item> &item, const QString &name, Done done)
{
    if (!item)
        return;
    std::shared_ptr<Item> kept = item; // the rename outlives the dialog
    send(Urls::renameItem, item->id, item->building_id, name, item->services(),
         [kept, name] {
             kept->setName(name);
             kept->setTitle(name);
         },
         std::move(done));
}

void renameGroup(const std::shared_ptr<ItemGroup> &group, const QString &name, Done done)
{
    if (!group)
        return;
    std::shared_ptr<ItemGroup> kept = group;
    const std::shared_ptr<Building> building = group->owner.lock();
    send(Urls::renameGroup, group->id, group->building_id, name, building ? building->services() : nullptr,
         [kept, name] { kept->name = name; }, std::move(done));
}

} // namespace ItemRename
