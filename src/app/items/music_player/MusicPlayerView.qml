import QtQuick
import Quorvel.items

// A music zone's tile content: a dark red box holding moving bars while the
// zone plays (the still player picture otherwise), with the title of the
// current song under it once the board has named one.
//   MusicPlayerView { item: itemObject }
// One box is the tile and the stage is worked out rather than made; the bars
// and the title are made only while there is something for them to show: a
// page of idle players makes each of them, so every object left out counts.
Rectangle {
    id: root
    property MusicPlayerObject item
    readonly property bool playing: item !== null && item.isPlaying
    readonly property string songTitle: item !== null ? item.songName : ""
    // Made while the zone plays, and while a song is named.
    property MusicBars bars: null
    property Text title: null
    // The stage above the title (the whole box when there is none), inside
    // the margins.
    readonly property real stageWidth: width - 2 * Metrics.gapCompact
    readonly property real stageHeight: (title !== null ? title.y : height) - 2 * Metrics.gapCompact
    readonly property real stageSide: Math.min(stageWidth, stageHeight)

    function follow() {
        if (playing !== (bars !== null)) {
            if (playing) {
                bars = KindViews.tilePart("MusicPlayerBars").createObject(root, {tile: root})
            } else {
                bars.visible = false
                bars.destroy()
                bars = null
            }
        }
        if ((songTitle !== "") !== (title !== null)) {
            if (songTitle !== "") {
                title = KindViews.tilePart("MusicPlayerSong").createObject(root, {tile: root})
            } else {
                title.visible = false
                title.destroy()
                title = null
            }
        }
    }

    objectName: "musicPlayerView"
    radius: Metrics.radiusMedium
    color: Qt.darker(Theme.danger, 2.2)
    onPlayingChanged: follow()
    onSongTitleChanged: follow()
    Component.onCompleted: follow()

    Picture {
        objectName: "musicPlayerPicture"
        x: (root.width - width) / 2
        y: Metrics.gapCompact + (root.stageHeight - height) / 2
        visible: !root.playing
        size: root.stageSide * 0.8
        name: "DeviceMusic"
        color: Theme.onFill(root.color)
    }
}
