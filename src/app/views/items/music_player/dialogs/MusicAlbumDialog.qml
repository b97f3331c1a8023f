import QtQuick
import Quorvel

// An album of the catalogue: its songs, page by page; a tapped song plays in the zone.
BaseDialogStructure {
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The album as the catalogue sent it.
    property var record
    objectName: "musicAlbumDialog"
    sizeRow: DialogSizes.ComingLater
}
