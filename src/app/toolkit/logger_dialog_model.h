#pragma once
// The rows of the log dialog: the in-memory log of one building (and the
// entries shown with every building), oldest first, live while the dialog
// is open. Entries are only ever appended, so an update inserts the new rows
// and leaves the ones on screen alone.
//
//   LoggerDialogModel { buildingId: 7 }   // roles: text, time ("HH:mm:ss", 24 h)

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "logger/log.h"

class LoggerController;

class LoggerDialogModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY buildingIdChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, TimeRole };

    // The process's log; tests may hand their own controller.
    explicit LoggerDialogModel(QObject *parent = nullptr);
    LoggerDialogModel(LoggerController &controller, QObject *parent = nullptr);
    ~LoggerDialogModel() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int buildingId);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the log again (the controller calls it after every change).
    void reload();

signals:
    void buildingIdChanged();
    void countChanged();

private:
    LoggerController &m_controller;
    int m_listener = 0;
    int m_buildingId = 0;
    QList<Log> m_rows;
};
