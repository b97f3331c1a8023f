import QtQuick
import Quorvel

// The user's playlists, each marked when it holds the song; a tap adds or takes it.
BaseDialogStructure {
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The song as the catalogue sent it.
    property var record
    objectName: "musicSongPlaylistsDialog"
    sizeRow: DialogSizes.ComingLater
}
