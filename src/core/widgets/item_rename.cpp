#include "widgets/item_rename.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"

#include <QDebug>

namespace {

// The messages go to the account's session, and the account is saved there.
void send(Urls url, int id, int buildingId, const QString &name, AccountServices &services,
          std::function<void()> rename, ItemRename::Done done)
{
    Snackbar &snackbar = services.snackbar();
    snackbar.show(services.text("pleaseWait"), services.text("deviceDownloadingFromServer"));
    const Json params = {{"id", std::to_string(id)},
                         {"name", name.toStdString()},
                         {"building_id", std::to_string(buildingId)}};
    // The answer goes with the session whose snackbar tells it.
    std::shared_ptr<ApiManager> api = ApiManager::create(services, &snackbar, url, true, params);
    api->connect([rename = std::move(rename), done = std::move(done), services = &services,
                  snackbar = &snackbar](const QString &text) {
        // No text: the request failed and the REST client has said so.
        ItemRename::Result result = ItemRename::Result::Failed;
        if (!text.isEmpty()) {
            const std::optional<Json> reply = json::parse(text);
            const bool ok = reply && reply->is_object() && reply->contains("msg")
                            && (*reply)["msg"].is_string() && (*reply)["msg"].get<std::string>() == "ok";
            if (ok) {
                rename();
                services->saveAccount();
                result = ItemRename::Result::Renamed;
                snackbar->show(QString(), services->text("doneSuccessfully"));
            } else {
                // Anything but "ok" is a refusal: the name stays and the
                // person is told so, never that it was done.
                result = ItemRename::Result::Refused;
                snackbar->show(services->text("renameRefusedTitle"), services->text("renameRefused"));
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
    AccountServices *services = item ? item->services() : nullptr;
    if (!services)
        return;
    std::shared_ptr<Item> kept = item; // the rename outlives the dialog
    send(Urls::renameItem, item->id, item->building_id, name, *services,
         [kept, name] {
             kept->setName(name);
             kept->setTitle(name);
         },
         std::move(done));
}

void renameGroup(const std::shared_ptr<ItemGroup> &group, const QString &name, Done done)
{
    const std::shared_ptr<Building> building = group ? group->owner.lock() : nullptr;
    AccountServices *services = building ? building->services() : nullptr;
    if (!services)
        return;
    std::shared_ptr<ItemGroup> kept = group;
    send(Urls::renameGroup, group->id, group->building_id, name, *services,
         [kept, name] { kept->name = name; }, std::move(done));
}

} // namespace ItemRename
