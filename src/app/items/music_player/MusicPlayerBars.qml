import QtQuick
import Quorvel.items

// The moving bars over a music tile's stage, made by the tile while its zone
// plays.
MusicBars {
    required property MusicPlayerView tile

    objectName: "musicPlayerBars"
    width: tile.stageSide
    height: width
    x: (tile.width - width) / 2
    y: Metrics.gapCompact + (tile.stageHeight - height) / 2
}
