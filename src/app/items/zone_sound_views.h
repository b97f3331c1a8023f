#pragma once
// The zone sound dialogs' objects, each on one music player of a building
// (buildingId, itemId): the volume sheet's sliders and room rows, the
// Bluetooth settings of the player's board, and the zones the player plays in
// step with. Rows are keyed lists.
//
//   ZoneVolume { buildingId: 1; itemId: 112; regionId: -1 }   // setMaster(p), setRoom(id, v), reread()
//   ZoneBluetooth { buildingId: 1; itemId: 112 }              // load(), changePin(t), toggleWithoutPin() ...
//   ZoneSync { buildingId: 1; itemId: 112 }                   // setSelected(id, on), confirm()

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class BluetoothConfig;
class MusicPlayer;
class MusicPlayerVolume;

// What the three share: the player they are on.
class ZoneSoundBase : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY playerChanged)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY playerChanged)
    Q_PROPERTY(bool found READ found NOTIFY playerChanged)
    Q_PROPERTY(QString playerName READ playerName NOTIFY playerChanged)

public:
    using QObject::QObject;
    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    bool found() const { return player() != nullptr; }
    QString playerName() const;

signals:
    void playerChanged();

protected:
    std::shared_ptr<MusicPlayer> player() const;
    virtual void rebind() {}

private:
    int m_buildingId = 0;
    int m_itemId = 0;
};

class ZoneVolume : public ZoneSoundBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int regionId READ regionId WRITE setRegionId NOTIFY playerChanged)
    Q_PROPERTY(int masterPosition READ masterPosition NOTIFY changed)
    Q_PROPERTY(int bass READ bass NOTIFY changed)
    Q_PROPERTY(int treble READ treble NOTIFY changed)
    // Roles regionId, name ("" for a region the building lacks), level 0..1.
    Q_PROPERTY(KeyedListModel *rooms READ rooms CONSTANT)

public:
    explicit ZoneVolume(QObject *parent = nullptr);
    ~ZoneVolume() override;
    int regionId() const { return m_regionId; }
    void setRegionId(int id);
    int masterPosition() const;
    int bass() const;
    int treble() const;
    KeyedListModel *rooms() { return &m_rooms; }

    Q_INVOKABLE void setBass(double v);
    Q_INVOKABLE void setTreble(double v);
    Q_INVOKABLE void setMaster(double position);
    Q_INVOKABLE void setRoom(int regionId, double v);
    // The 1 s refresh: master, bass and treble from the zone again.
    Q_INVOKABLE void reread();

signals:
    void changed();

protected:
    void rebind() override;

private:
    void refreshRooms();
    int m_regionId = -1;
    std::unique_ptr<MusicPlayerVolume> m_sheet;
    KeyedListModel m_rooms;
};

class ZoneBluetooth : public ZoneSoundBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // "" where the file has not been read or lacks the key.
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString pin READ pin NOTIFY changed)
    Q_PROPERTY(bool withoutPin READ withoutPin NOTIFY changed)
    Q_PROPERTY(bool canMoveDevices READ canMoveDevices NOTIFY changed)
    // Roles address, name, areaName ("" when the source names no zone).
    Q_PROPERTY(KeyedListModel *devices READ devices CONSTANT)
    // Roles areaId, label (the PickerDialog shows it).
    Q_PROPERTY(KeyedListModel *areas READ areas CONSTANT)

public:
    explicit ZoneBluetooth(QObject *parent = nullptr);
    ~ZoneBluetooth() override;
    bool loaded() const;
    QString deviceName() const;
    QString pin() const;
    bool withoutPin() const;
    bool canMoveDevices() const;
    KeyedListModel *devices() { return &m_devices; }
    KeyedListModel *areas() { return &m_areas; }

    Q_INVOKABLE bool load();
    Q_INVOKABLE bool validPin(const QString &pin) const;
    Q_INVOKABLE bool changePin(const QString &pin);
    Q_INVOKABLE bool changeName(const QString &name);
    Q_INVOKABLE bool toggleWithoutPin();
    Q_INVOKABLE bool moveDevice(const QString &address, int areaId);
    Q_INVOKABLE bool removeDevice(const QString &address);

signals:
    void changed();

protected:
    void rebind() override;

private:
    void refreshRows();
    std::unique_ptr<BluetoothConfig> m_config;
    KeyedListModel m_devices;
    KeyedListModel m_areas;
};

class ZoneSync : public ZoneSoundBase
{
    Q_OBJECT
    QML_ELEMENT
    // Roles itemId, name, selected.
    Q_PROPERTY(KeyedListModel *zones READ zones CONSTANT)

public:
    explicit ZoneSync(QObject *parent = nullptr);
    KeyedListModel *zones() { return &m_zones; }

    Q_INVOKABLE void setSelected(int itemId, bool on);
    // One COMM_AUDIO_SYNC with the selection.
    Q_INVOKABLE bool confirm();

protected:
    void rebind() override;

private:
    void refreshRows();
    KeyedListModel m_zones;
};
