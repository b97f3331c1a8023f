import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The layout kinds that still fit into a row (freeFlex of its 12 columns),
// each previewed at its width; a radio transmitter gets the list reversed.
// A choice closes the picker, then selected(type) names the kind.
//   Component { id: layoutPicker; RemoteLayoutSelectorDialog { onSelected: type => ... } }
//   DialogHost.show(layoutPicker, opener, {freeFlex: 10, radio: false})
BaseDialogStructure {
    id: d
    property int freeFlex: 12
    property bool radio: false
    signal selected(string type)
    readonly property var offered: RemoteCopies.offeredLayouts(freeFlex, radio)
    // A row of a remote is this many columns across; a layout takes its flex of them.
    readonly property int flexColumns: 12

    objectName: "remoteLayoutSelectorDialog"
    title: Loc.s.remoteSelectLayer
    sizeRow: DialogSizes.RemoteLayoutSelector

    ListView {
        objectName: "layoutChoices"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        clip: true
        spacing: Metrics.spacing
        model: d.offered
        delegate: AbstractButton {
            id: choice
            required property var modelData
            required property int index
            objectName: "layoutChoice_" + modelData.type
            width: ListView.view.width
            height: preview.implicitHeight + Metrics.spacing * 2
            onClicked: {
                var type = modelData.type
                d.close()
                d.selected(type)
            }
            background: Rectangle {
                radius: Metrics.radius
                color: choice.pressed ? Theme.divider : Theme.surfaceRaised
            }
            contentItem: RowLayout {
                spacing: 0
                RemoteLayout {
                    id: preview
                    Layout.fillWidth: true
                    Layout.preferredWidth: choice.modelData.flex
                    Layout.preferredHeight: implicitHeight
                    clickable: false
                    type: choice.modelData.type
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: d.flexColumns - choice.modelData.flex
                    visible: choice.modelData.flex < d.flexColumns
                }
            }
        }
    }
}
