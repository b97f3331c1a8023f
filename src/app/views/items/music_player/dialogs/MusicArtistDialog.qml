import QtQuick
import Quorvel

// An artist of the catalogue: the albums and songs, page by page, and following.
BaseDialogStructure {
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The artist as the catalogue sent it.
    property var record
    objectName: "musicArtistDialog"
    sizeRow: DialogSizes.ComingLater
}
