import QtQuick
import Quorvel.items

// A music zone's tile content: a dark red box holding moving bars while the
// zone plays, the still player picture otherwise.
//   MusicPlayerView { item: itemObject }
// The box is the tile and the stage is worked out rather than made. The bars
// are one drawn item that stands still while hidden; made with the tile,
// they cost a page of playing zones less than making them on the change.
Rectangle {
    id: root
    property MusicPlayerObject item
    readonly property bool playing: item !== null && item.isPlaying
    // The square stage inside the margins.
    readonly property real stageSide: Math.min(width, height) - 2 * Metrics.gapCompact

    objectName: "musicPlayerView"
    radius: Metrics.radiusMedium
    color: Qt.darker(Theme.danger, 2.2)

    MusicBars {
        objectName: "musicPlayerBars"
        visible: root.playing
        width: root.stageSide
        height: width
        x: (root.width - width) / 2
        y: (root.height - height) / 2
    }
    Picture {
        objectName: "musicPlayerPicture"
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        visible: !root.playing
        size: root.stageSide * 0.8
        name: "DeviceMusic"
        color: Theme.onFill(root.color)
    }
}
