import QtQuick
import Quorvel.items
// Where a zone's sound dialogs are opened from: the music page's menu (volume
// and Bluetooth), the now-playing view (volume, synchronised playing) and the
// region dialog (volume of one room) each hold one and call it with the zone.
//   ZoneSoundOpeners { id: sound; opener: aButton }
//   sound.openVolume(buildingId, itemId)            // every room
//   sound.openRoomVolume(buildingId, itemId, regionId)  // that room only
//   sound.openBluetooth(buildingId, itemId)
//   sound.openSync(buildingId, itemId)
QtObject {
    id: openers
    // The item the dialogs grow out of.
    property Item opener: null

    readonly property Component volumeSheet: Component { MusicPlayerVolumeWidget {} }
    readonly property Component bluetooth: Component { BluetoothConfigDialog {} }
    readonly property Component sync: Component { SyncPlayingItemsDialog {} }

    function openVolume(buildingId: int, itemId: int): var {
        return openRoomVolume(buildingId, itemId, -1)
    }
    function openRoomVolume(buildingId: int, itemId: int, regionId: int): var {
        return DialogHost.show(openers.volumeSheet, openers.opener,
                               {buildingId: buildingId, itemId: itemId, regionId: regionId})
    }
    function openBluetooth(buildingId: int, itemId: int): var {
        return DialogHost.show(openers.bluetooth, openers.opener, {buildingId: buildingId, itemId: itemId})
    }
    function openSync(buildingId: int, itemId: int): var {
        return DialogHost.show(openers.sync, openers.opener, {buildingId: buildingId, itemId: itemId})
    }
}
