import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvel.items
// One song card: its picture (the one in its tags, else ours) fading out at the bottom, the name on one line
// and, when known, the artist below in a fainter colour. A selected card is
// filled and outlined in the accent colour.
T.AbstractButton {
    id: card
    property string name
    property string artist
    property bool selected: false
    property string picture: "DeviceMusic"
    // The picture in the song's tags ("" for none): shown instead of `picture`.
    property string tagPicture
    // The artists' cards have no action.
    property bool pressable: true

    signal longPressed()

    hoverEnabled: true
    enabled: true
    onPressAndHold: if (card.pressable) card.longPressed()

    background: Rectangle {
        radius: Metrics.radiusMedium
        color: card.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6)
                             : Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.85)
        border.width: card.selected ? Metrics.outlineWide : 0
        border.color: Theme.accent
    }

    contentItem: Item {
        Item {
            id: art
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: texts.top
            anchors.margins: Metrics.gapCompact
            Image {
                objectName: "songTagPicture"
                anchors.fill: parent
                visible: card.tagPicture.length > 0 && status === Image.Ready
                source: card.tagPicture
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 2 * Math.max(width, height)
                sourceSize.height: 2 * Math.max(width, height)
                smooth: true
            }
            Picture {
                objectName: "songIcon"
                visible: card.tagPicture.length === 0
                anchors.centerIn: parent
                name: card.picture
                size: Math.min(art.width, art.height)
                color: Theme.textColor
                opacity: 0.9
            }
            Rectangle {
                // The fade towards the texts.
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: card.selected ? "transparent" : Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.85) }
                }
            }
        }
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Metrics.gapCompact
            spacing: Metrics.gapTiny
            Label {
                objectName: "songName"
                width: parent.width
                text: card.name
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                LayoutMirroring.enabled: false
            }
            Label {
                objectName: "songArtist"
                width: parent.width
                visible: card.artist.length > 0
                text: card.artist
                color: Theme.muted
                font.pixelSize: Metrics.fontSmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
