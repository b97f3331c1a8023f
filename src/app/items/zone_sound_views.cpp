/*
 * Connects the zone sound dialogs to one music player, for volume, Bluetooth settings and
 * synchronised zones. The base holds the building and item ids and looks the player up afresh on
 * each call. When an id changes it calls rebind(), where each dialog object renews what it derives
 * from the player, and then emits playerChanged(). Until the ids name a music player everything
 * reads as empty, zero or false. Lists reach the views through keyed row models, the other values
 * through changed().
 */
#include "items/zone_sound_views.h"
#include "items/session_building.h"

#include "models/building.h"
#include "models/items/music_player/bluetooth_config.h"
#include "models/items/music_player/dialogs/sync_playing_items.h"
#include "models/items/music_player/music_player.h"
#include "models/items/music_player/widgets/music_player_volume.h"

// ----- ZoneSoundBase -----

void ZoneSoundBase::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    // Runs before the signal, so a handler of playerChanged() already finds the object on the new
    // player.
    rebind();
    emit playerChanged();
}

void ZoneSoundBase::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    rebind();
    emit playerChanged();
}

std::shared_ptr<MusicPlayer> ZoneSoundBase::player() const
{
    const std::shared_ptr<Building> b = sessionBuilding(m_buildingId);
    // The cast yields null for an item that is not a music player, so found() is false for a wrong
    // id and a wrong kind alike.
    return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId)) : nullptr;
}

QString ZoneSoundBase::playerName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->name() : QString();
}

// ----- ZoneVolume -----

ZoneVolume::ZoneVolume(QObject *parent) : ZoneSoundBase(parent), m_rooms({"regionId", "name", "level"}) {}
// Defined here because the header only declares MusicPlayerVolume, and the unique_ptr needs the
// full type to delete it.
ZoneVolume::~ZoneVolume() = default;

void ZoneVolume::setRegionId(int id)
{
    if (id == m_regionId)
        return;
    m_regionId = id;
    rebind();
    emit playerChanged();
}

// The sheet belongs to one player and one region, so a change of either builds a new one. Without
// a player it is null, which the getters turn into 0 and refreshRooms() into no rows.
void ZoneVolume::rebind()
{
    const std::shared_ptr<MusicPlayer> p = player();
    m_sheet = p ? std::make_unique<MusicPlayerVolume>(p, m_regionId) : nullptr;
    refreshRooms();
    emit changed();
}

int ZoneVolume::masterPosition() const { return m_sheet ? m_sheet->masterPosition() : 0; }
int ZoneVolume::bass() const { return m_sheet ? m_sheet->bass() : 0; }
int ZoneVolume::treble() const { return m_sheet ? m_sheet->treble() : 0; }

void ZoneVolume::refreshRooms()
{
    KeyedListModel::Rows rows;
    if (m_sheet)
        for (const MusicPlayerVolume::Room &r : m_sheet->rooms())
            rows.append({QString::number(r.regionId), {r.regionId, r.name, r.value}});
    m_rooms.setRows(std::move(rows));
}

void ZoneVolume::setBass(double v)
{
    // The sheet decides whether the value took effect; if it returns false, nothing is announced.
    if (m_sheet && m_sheet->setBass(v))
        emit changed();
}

void ZoneVolume::setTreble(double v)
{
    if (m_sheet && m_sheet->setTreble(v))
        emit changed();
}

void ZoneVolume::setMaster(double position)
{
    if (m_sheet && m_sheet->setMaster(position))
        emit changed();
}

void ZoneVolume::setRoom(int regionId, double v)
{
    if (m_sheet && m_sheet->setRoom(regionId, v)) {
        // The room levels live in the row model, which changed() does not rebuild, so they are
        // renewed by hand first.
        refreshRooms();
        emit changed();
    }
}

// Renews only what the getters read from the sheet; the room rows stay as last built. changed() is
// emitted on every call, whether or not a value moved.
void ZoneVolume::reread()
{
    if (!m_sheet)
        return;
    m_sheet->reread();
    emit changed();
}

// ----- ZoneBluetooth -----

ZoneBluetooth::ZoneBluetooth(QObject *parent)
    : ZoneSoundBase(parent), m_devices({"address", "name", "areaName"}), m_areas({"areaId", "label"})
{
}
ZoneBluetooth::~ZoneBluetooth() = default;

void ZoneBluetooth::rebind()
{
    const std::shared_ptr<MusicPlayer> p = player();
    // Replacing the old config destroys it, and its connection goes with it, so only the current
    // player's config can refresh the rows.
    m_config = p ? std::make_unique<BluetoothConfig>(p) : nullptr;
    if (m_config)
        connect(m_config.get(), &BluetoothConfig::changed, this, [this] {
            // Rows first, so that a handler of changed() sees lists that match the other values.
            refreshRows();
            emit changed();
        });
    refreshRows();
    emit changed();
}

bool ZoneBluetooth::loaded() const { return m_config && m_config->loaded(); }
QString ZoneBluetooth::deviceName() const { return m_config ? m_config->name().value_or(QString()) : QString(); }
QString ZoneBluetooth::pin() const { return m_config ? m_config->pin().value_or(QString()) : QString(); }
// Asks loaded() first, so settings not read yet do not pass for a device without a PIN.
bool ZoneBluetooth::withoutPin() const { return loaded() && !m_config->secure(); }
bool ZoneBluetooth::canMoveDevices() const { return m_config && m_config->canMoveDevices(); }

void ZoneBluetooth::refreshRows()
{
    KeyedListModel::Rows devices, areas;
    if (m_config) {
        for (const BluetoothConfig::Device &d : m_config->devices())
            devices.append({d.address, {d.address, d.name, m_config->areaName(d.source)}});
        for (const BluetoothConfig::Area &a : m_config->areas())
            areas.append({QString::number(a.id), {a.id, a.name}});
    }
    // The rows are told apart by key, so repeated addresses or area ids are made distinct before
    // the models get them. The address and areaId roles keep their real values.
    KeyedListModel::makeKeysUnique(devices);
    KeyedListModel::makeKeysUnique(areas);
    m_devices.setRows(std::move(devices));
    m_areas.setRows(std::move(areas));
}

bool ZoneBluetooth::load() { return m_config && m_config->load(); }
// Checks the text alone and so works without a player, unlike the calls around it, which return
// false when there is no config.
bool ZoneBluetooth::validPin(const QString &pin) const { return BluetoothConfig::validPin(pin); }
bool ZoneBluetooth::changePin(const QString &pin) { return m_config && m_config->changePin(pin); }
bool ZoneBluetooth::changeName(const QString &name) { return m_config && m_config->changeName(name); }
bool ZoneBluetooth::toggleWithoutPin() { return m_config && m_config->toggleWithoutPin(); }
bool ZoneBluetooth::moveDevice(const QString &address, int areaId)
{
    return m_config && m_config->moveDevice(address, areaId);
}
bool ZoneBluetooth::removeDevice(const QString &address) { return m_config && m_config->removeDevice(address); }

// ----- ZoneSync -----

ZoneSync::ZoneSync(QObject *parent) : ZoneSoundBase(parent), m_zones({"itemId", "name", "selected"}) {}

// There is no helper object to replace here: the rows are read from the player directly, and the
// model itself tells the views.
void ZoneSync::rebind() { refreshRows(); }

void ZoneSync::refreshRows()
{
    KeyedListModel::Rows rows;
    if (const std::shared_ptr<MusicPlayer> p = player())
        for (const std::shared_ptr<MusicPlayer> &z : SyncPlayingItems::joinable(*p))
            rows.append({QString::number(z->id), {z->id, z->name(), SyncPlayingItems::selected(*p, z->id)}});
    m_zones.setRows(std::move(rows));
}

void ZoneSync::setSelected(int itemId, bool on)
{
    if (const std::shared_ptr<MusicPlayer> p = player()) {
        SyncPlayingItems::setSelected(*p, itemId, on);
        // The rows are read back from the stored selection instead of being patched with the
        // requested value, so they show what was really kept.
        refreshRows();
    }
}

bool ZoneSync::confirm()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return false;
    SyncPlayingItems::confirm(*p);
    // True says only that there was a player to confirm for, not that the zones have joined.
    return true;
}
