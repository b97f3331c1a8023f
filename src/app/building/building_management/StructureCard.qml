import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// A card of the structure editor: a raised header strip with a title (and an
// optional control) over a wrapping, centred row of tiles.
//   StructureCard { title: "Floors"; Repeater { model: ...; StructureTile { ... } } }
Rectangle {
    id: c
    property string title
    property alias headerControl: headerControlArea.data
    default property alias tiles: flow.data

    implicitHeight: column.implicitHeight
    radius: Metrics.radius
    color: Theme.surface
    border.width: Metrics.hairline
    border.color: Theme.outline

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Metrics.gap
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.cardHeader
            radius: Metrics.radius
            color: Theme.appBarColor
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Metrics.padding
                anchors.rightMargin: Metrics.padding
                Label {
                    Layout.fillWidth: true
                    text: c.title
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontTitle
                    font.bold: true
                    elide: Text.ElideRight
                }
                Item {
                    id: headerControlArea
                    Layout.preferredWidth: childrenRect.width
                    Layout.fillHeight: true
                }
            }
        }
        Flow {
            id: flow
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.gap
            Layout.rightMargin: Metrics.gap
            Layout.bottomMargin: Metrics.gap
            spacing: Metrics.gap
        }
    }
}
