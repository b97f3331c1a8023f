import QtQuick
import Quorvel

// Making a playlist, or changing one of the user's own: its name and whether it is public.
BaseDialogStructure {
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The playlist as the catalogue sent it; none for a new one.
    property var record
    // The server's answer to the save.
    signal saved(bool ok)
    objectName: "musicEditPlaylistDialog"
    sizeRow: DialogSizes.ComingLater
}
