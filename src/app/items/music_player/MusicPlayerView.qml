import QtQuick
import Qt.labs.lottieqt
import Quorvel.items
// A music zone's tile content: a dark red box holding moving bars while the
// zone plays (the still player picture otherwise, and wherever the animation
// cannot play), with the title of the current song under it once the board
// has named one.
//   MusicPlayerView { item: itemObject }
// One box is the tile and the stage is worked out rather than made: a page of
// idle players makes each of them, so every object left out counts.
Rectangle {
    id: root
    property MusicPlayerObject item
    readonly property bool playing: item !== null && item.isPlaying
    readonly property string songTitle: item !== null ? item.songName : ""
    // The bars' file was read (set by the animation itself).
    property bool barsLoaded: false
    // The stage above the title (the whole box when there is none), inside
    // the margins.
    readonly property real stageWidth: width - 2 * Metrics.gapCompact
    readonly property real stageHeight: (title.visible ? title.y : height) - 2 * Metrics.gapCompact
    readonly property real stageSide: Math.min(stageWidth, stageHeight)

    objectName: "musicPlayerView"
    radius: Metrics.radiusMedium
    color: Qt.darker(Theme.danger, 2.2)

    Picture {
        objectName: "musicPlayerPicture"
        x: (root.width - width) / 2
        y: Metrics.gapCompact + (root.stageHeight - height) / 2
        visible: !root.playing || !root.barsLoaded
        size: root.stageSide * 0.8
        name: "DeviceMusic"
        color: Theme.onFill(root.color)
    }

    // Made only while the zone plays: a page of idle players would each
    // carry a player of its own.
    Loader {
        objectName: "musicPlayerBarsLoader"
        width: root.stageSide
        height: width
        x: (root.width - width) / 2
        y: Metrics.gapCompact + (root.stageHeight - height) / 2
        active: root.playing
        onActiveChanged: if (!active) root.barsLoaded = false
        sourceComponent: LottieAnimation {
            objectName: "musicPlayerBars"
            visible: root.barsLoaded
            source: "qrc:/quorvel/animations/playing.json"
            loops: LottieAnimation.Infinite
            autoPlay: true
            quality: LottieAnimation.MediumQuality
            onStatusChanged: root.barsLoaded = status === LottieAnimation.Ready
        }
    }

    Text {
        id: title
        objectName: "musicPlayerSong"
        visible: root.songTitle !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Metrics.gapCompact
        text: root.songTitle
        color: Theme.onFill(root.color)
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontCaption
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
