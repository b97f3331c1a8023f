import QtQuick
import Qt.labs.lottieqt
import Quorvel

// A music zone's tile content: a dark red box holding moving bars while the
// zone plays (the still player picture otherwise, and wherever the animation
// cannot play), with the title of the current song under it once the board
// has named one.
//   MusicPlayerView { item: itemObject }
Item {
    id: root
    property MusicPlayerObject item
    readonly property bool playing: item !== null && item.state.isPlaying
    readonly property string songTitle: item !== null ? item.state.songName : ""
    // The bars' file was read (set by the animation itself).
    property bool barsLoaded: false

    objectName: "musicPlayerView"

    Rectangle {
        id: box
        objectName: "musicPlayerBox"
        anchors.fill: parent
        radius: Metrics.radiusMedium
        color: Qt.darker(Theme.danger, 2.2)

        Item {
            id: stage
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: title.visible ? title.top : parent.bottom
            anchors.margins: Metrics.gapCompact

            Picture {
                objectName: "musicPlayerPicture"
                anchors.centerIn: parent
                visible: !root.playing || !root.barsLoaded
                size: Math.min(stage.width, stage.height) * 0.8
                name: "DeviceMusic"
                color: Theme.onFill(box.color)
            }

            // Made only while the zone plays: a page of idle players would
            // each carry a player of its own.
            Loader {
                objectName: "musicPlayerBarsLoader"
                anchors.centerIn: parent
                width: Math.min(stage.width, stage.height)
                height: width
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
            color: Theme.onFill(box.color)
            font.family: Theme.fontFamily
            font.pixelSize: Metrics.fontCaption
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
