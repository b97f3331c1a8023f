#pragma once
// The administrator's dialog of a wall panel: what the panel may do (scene
// access, settings, alarm panel, regions) edited on the item's
// configuration, saved through the cloud, and the panel's liveness. While
// the dialog is open the panel gets the account's token once and a sealed
// find answer every 5 s (so that a panel not heard yet learns the port).
//
//   TouchPanelAccess { id: access; item: d.item }
//   access.scenario (0 Enable, 1 Disable, 2 ReadOnly), access.settings,
//   access.security, access.showSecurity, access.online, access.regions
//   ([{id, name, checked}]), access.saving; access.save() -> saved()/savedUnsynced()/failed()
//   access.paired, access.confirmed; access.pair(code) -> "" or the reason it was refused

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>


class ItemObject;
class TouchPanel;

class TouchPanelAccess : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(int scenario READ scenario NOTIFY changed)
    Q_PROPERTY(bool settings READ settings NOTIFY changed)
    Q_PROPERTY(bool security READ security NOTIFY changed)
    Q_PROPERTY(bool showSecurity READ showSecurity NOTIFY changed)
    Q_PROPERTY(bool online READ online NOTIFY changed)
    Q_PROPERTY(QVariantList regions READ regions NOTIFY changed)
    // The same regions for the dialog's rows, keyed by region id (roles
    // regionId, regionName, regionChecked): a tap changes its row alone.
    Q_PROPERTY(KeyedListModel *regionRows READ regionRows CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool paired READ paired NOTIFY changed)
    // Paired, and the panel has spoken under the key since: the pairing
    // worked (a wrong code, or no panel, never gets here).
    Q_PROPERTY(bool confirmed READ confirmed NOTIFY changed)
public:
    explicit TouchPanelAccess(QObject *parent = nullptr);
    ~TouchPanelAccess() override;

    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);

    int scenario() const;
    bool settings() const;
    bool security() const;
    bool showSecurity() const;
    bool online() const;
    QVariantList regions() const;
    KeyedListModel *regionRows() { return &m_regionRows; }
    bool saving() const { return m_saving; }
    bool paired() const;
    bool confirmed() const;

    Q_INVOKABLE void setScenario(int index);
    Q_INVOKABLE void toggleSettings();
    Q_INVOKABLE void toggleSecurity();
    Q_INVOKABLE void toggleRegion(int id);
    Q_INVOKABLE void selectAll(bool all);
    Q_INVOKABLE void save();
    // Pairs with the code the panel shows; "" when done, else why not (the
    // code itself is never printed).
    Q_INVOKABLE QString pair(const QString &code);
    // One step of the dialog's 5 s timer (tests call it instead of waiting).
    Q_INVOKABLE void tick();

signals:
    void itemChanged();
    void changed();
    void saved();
    // The server took the change but the synchronisation failed or did not
    // end in time: the panel follows once synchronised.
    void savedUnsynced();
    void failed();

private:
    std::shared_ptr<TouchPanel> panel() const;

    QPointer<ItemObject> m_item;
    QTimer m_timer;
    bool m_saving = false;
    QMetaObject::Connection m_views;
    KeyedListModel m_regionRows;
    void showRegions();
};
