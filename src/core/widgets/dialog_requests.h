#pragma once
// How an item kind opens its dialog without knowing the views: the kind asks
// here (by the dialog's view type name, e.g. "SwlDialog") and the view layer,
// listening to dialogRequested, shows that dialog for the item over the window
// the request came from. Without a listener (headless use, core tests) a
// request only shows on the signal.

#include <QObject>
#include <QString>
#include <QVariantMap>

class Item;

class DialogRequests : public QObject
{
    Q_OBJECT
public:
    static DialogRequests &instance();

    // Asks for `dialog` to be opened for the item (its building and id travel
    // with the request); `arguments` are further properties of the dialog.
    void openItemDialog(const Item &item, const QString &dialog, const QVariantMap &arguments = {});

signals:
    void dialogRequested(int buildingId, int itemId, const QString &dialog, const QVariantMap &arguments);

private:
    DialogRequests() = default;
};
