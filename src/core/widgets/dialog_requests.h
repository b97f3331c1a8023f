#pragma once
// How the core asks for a dialog without knowing the views: an item kind asks
// for "its dialog" and a group for the dialog of a kind; the view layer,
// listening here, looks the kind's dialog up in its kind table and shows it
// over the window the request came from (the kind's dialog frame while a
// kind has no dialog of its own yet). The account's items and groups, below
// the views, ask their session, which passes the request on here. Without a
// listener (headless use, core tests) a request only shows on the signal.
// One hub per session (a child of it, going with it).

#include "models/item_type.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class Item;
class ItemGroup;
class Session;

class DialogRequests : public QObject
{
    Q_OBJECT
public:
    // The session's hub, made on first ask.
    static DialogRequests &of(Session &session);

    // Asks for the dialog of the item's kind, for the item (its building and
    // id travel with the request); `arguments` are further properties of the
    // dialog.
    void openItemDialog(const Item &item, const QVariantMap &arguments = {});
    // Asks for the dialog of kind `dialogKind` for the whole group: it shows
    // the group's master and sends to every member.
    void openGroupDialog(const ItemGroup &group, ItemTypes dialogKind);

signals:
    void dialogRequested(int buildingId, int itemId, const QVariantMap &arguments);
    // `dialogKind` is an ItemTypes value.
    void groupDialogRequested(int buildingId, int groupId, int dialogKind);

private:
    explicit DialogRequests(Session &session);
};
