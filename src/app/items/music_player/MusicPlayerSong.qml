import QtQuick
import Quorvel.items

// The title of a music tile's current song along its bottom, made by the
// tile once the board has named a song.
Text {
    required property MusicPlayerView tile

    objectName: "musicPlayerSong"
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.margins: Metrics.gapCompact
    text: tile.songTitle
    color: Theme.onFill(tile.color)
    font.family: Theme.fontFamily
    font.pixelSize: Metrics.fontCaption
    horizontalAlignment: Text.AlignHCenter
    elide: Text.ElideRight
    maximumLineCount: 1
}
