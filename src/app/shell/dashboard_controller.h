#pragma once
// The building list for the views: one controller per list page.
//
//   DashboardController { id: dash }
//   dash.buildings          // a list model keyed by building id; roles buildingId, name,
//                           //   hasDevice, hasTicketBadge, manager, serial, showStatus,
//                           //   statusText, statusTone (a StatusTone: Theme.tone() colours it),
//                           //   canOpen, unusableKeys (boards whose key cannot be built); a
//                           //   refresh changes only the rows that changed
//   dash.columnsFor(width)  // 1 (a list) below 600, 2, 3 or 4
//   dash.choose(id)         // false: the user may not open it (show the warning)
//   dash.start()            // the background work of each opening of the list
//   (the main board's link is not in the rows: ConnectionStatus follows it live)

#include "widgets/keyed_list_model.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Session;

class DashboardController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(KeyedListModel *buildings READ buildings CONSTANT)
    Q_PROPERTY(int unreadMessages READ unreadMessages NOTIFY buildingsChanged)
    Q_PROPERTY(bool isTP READ isTP NOTIFY buildingsChanged)
    Q_PROPERTY(bool tpSynced READ tpSynced NOTIFY buildingsChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY buildingsChanged)

public:
    explicit DashboardController(QObject *parent = nullptr);
    ~DashboardController() override;

    KeyedListModel *buildings() { return &m_buildings; }
    int unreadMessages() const;
    bool isTP() const;
    bool tpSynced() const;
    QString userName() const;

    Q_INVOKABLE int columnsFor(qreal width) const;
    Q_INVOKABLE bool usesList(qreal width) const;
    Q_INVOKABLE bool choose(int buildingId);
    Q_INVOKABLE void refresh();
    // Once per page instance; later calls do nothing.
    Q_INVOKABLE void start();
    // The server-messages dialog closed: later openings of the list do not open it again.
    Q_INVOKABLE void messagesClosed();

signals:
    // A row of the list changed (and with it the account's other values).
    void buildingsChanged();
    void openMessages();

private:
    Session &m_session;
    KeyedListModel m_buildings;
    bool m_started = false;
};
