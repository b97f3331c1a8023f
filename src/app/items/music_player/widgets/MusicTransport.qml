import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Previous, play/pause and next of a zone, side by side; they act only while
// the zone follows no other zone.
//   MusicTransport { zone: aMusicPlaying; size: 24; mainSize: 30 }
RowLayout {
    id: transport
    property MusicPlaying zone
    property color tint: Theme.textColor
    property real size: Metrics.iconBox
    property real mainSize: Metrics.iconMedium
    readonly property bool active: zone !== null && zone.found && !zone.following

    spacing: Metrics.gapSmall
    LayoutMirroring.enabled: false

    component Key: ToolButton {
        id: key
        property string picture
        property real pictureSize: transport.size
        property string tip
        enabled: transport.active
        implicitWidth: pictureSize + 2 * Metrics.gapCompact
        implicitHeight: implicitWidth
        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                name: key.picture
                color: transport.tint
                opacity: key.enabled ? 1 : 0.4
                size: key.pictureSize
            }
        }
        HoverTip { text: key.tip }
    }

    Key {
        objectName: "musicPrevious"
        picture: "SkipPrevious"
        tip: Loc.s.musicPlayingPrevious
        onClicked: transport.zone.previous()
    }
    Key {
        objectName: "musicPlayPause"
        picture: transport.zone !== null && transport.zone.playing ? "Pause" : "Play"
        pictureSize: transport.mainSize
        tip: Loc.s.musicPlayingPlayPause
        onClicked: transport.zone.playPause()
    }
    Key {
        objectName: "musicNext"
        picture: "SkipNext"
        tip: Loc.s.musicPlayingNext
        onClicked: transport.zone.next()
    }
}
