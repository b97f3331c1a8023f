import QtQuick
import Quorvel

// The storage of the zone's SD card: its folders and songs.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId

}
