import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// A square tile of the structure editor: a picture area taking the height
// left and, under it, the name shrunk to fit; the end of the name row may
// hold a control (`trailing`). A tap anywhere but on that control is `clicked`.
//   StructureTile { name: "Kitchen"; picture: Item { ... }; onClicked: ... }
AbstractButton {
    id: t
    property string name
    default property alias picture: pictureArea.data
    property alias trailing: trailingArea.data

    implicitWidth: Metrics.tileSize
    implicitHeight: width
    background: Rectangle {
        radius: Metrics.radius
        color: t.down ? Theme.divider : Theme.surfaceRaised
        border.width: Metrics.hairline
        border.color: Theme.outline
    }
    contentItem: ColumnLayout {
        spacing: Metrics.gapSmall
        Item {
            id: pictureArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
        RowLayout {
            Layout.fillWidth: true
            // A layout fills by default: it would share the height with the
            // picture and leave the picture a sliver.
            Layout.fillHeight: false
            Layout.preferredHeight: Metrics.lineRow
            Label {
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: t.name
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Metrics.fontFitFloor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            Item {
                id: trailingArea
                Layout.preferredWidth: childrenRect.width
                Layout.fillHeight: true
                visible: children.length > 0
            }
        }
    }
    padding: Metrics.gapSmall
}
