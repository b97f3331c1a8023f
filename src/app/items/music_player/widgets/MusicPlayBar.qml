import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The bar of what the zone plays, under the music page: the song's picture and
// name, which open the now-playing dialog, and previous, play/pause and next
// (not for Bluetooth or a WAV stream; inactive while the zone follows
// another). Narrow, it has square corners for a full-width place.
//   MusicPlayBar { buildingId: 1; itemId: 112; narrow: true; onSearchRequested: text => ... }
Item {
    id: bar
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property bool narrow: false
    readonly property alias playing: playing
    // A category of the song was chosen in the now-playing dialog.
    signal searchRequested(string text)

    // Opens the now-playing dialog over the bar.
    function openDialog(): var {
        return DialogHost.show(nowPlaying, face, {buildingId: bar.buildingId, itemId: bar.itemId, origin: face})
    }

    objectName: "musicPlayBar"
    implicitHeight: Metrics.barHeight
    implicitWidth: Metrics.cardMaxWidth

    MusicPlaying { id: playing; buildingId: bar.buildingId; itemId: bar.itemId }
    Component {
        id: nowPlaying
        MusicPlayingDialog { onSearchRequested: text => bar.searchRequested(text) }
    }

    Rectangle {
        id: card
        objectName: "musicPlayBarCard"
        anchors.fill: parent
        radius: bar.narrow ? 0 : Metrics.radiusSwatch
        color: Theme.scrim
        clip: true

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Metrics.gap
            anchors.rightMargin: Metrics.gap
            spacing: Metrics.gapCompact
            LayoutMirroring.enabled: false

            // The picture and the name: a press opens the dialog.
            AbstractButton {
                id: face
                objectName: "musicPlayBarOpen"
                Layout.fillWidth: true
                Layout.fillHeight: true
                enabled: playing.found && !playing.recordingScene
                onClicked: bar.openDialog()
                contentItem: RowLayout {
                    spacing: Metrics.gap
                    MusicCover {
                        objectName: "musicPlayBarCover"
                        Layout.preferredWidth: Metrics.iconButton
                        Layout.preferredHeight: Metrics.iconButton
                        url: playing.coverUrl
                        picture: playing.tagPicture
                        fallback: playing.coverPicture
                        radius: Metrics.radiusSwatch
                    }
                    Label {
                        objectName: "musicPlayBarName"
                        Layout.fillWidth: true
                        text: playing.songName.length > 0 ? playing.songName : Loc.s.musicPlayingNothing
                        textFormat: Text.PlainText
                        color: Theme.onScrim
                        font.pixelSize: Metrics.fontCaption
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
            MusicTransport {
                visible: playing.transportShown
                zone: playing
                tint: Theme.onScrim
                size: Metrics.iconBox
                mainSize: Metrics.iconMedium
            }
        }
    }
}
