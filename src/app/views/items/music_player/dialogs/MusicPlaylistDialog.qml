import QtQuick
import Quorvel

// A playlist of the catalogue: its songs, page by page; its owner can take songs out.
BaseDialogStructure {
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The playlist as the catalogue sent it.
    property var record
    objectName: "musicPlaylistDialog"
    sizeRow: DialogSizes.ComingLater
}
