import QtQuick
import QtQuick.Controls
import Quorvel

// The floor choice: the floors that hold regions the person may see.
ModalPopup {
    id: picker
    property var floors: []
    signal selected(int floorId)
    objectName: "floorPicker"
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) * 0.9)
    padding: 16
    background: Rectangle {
        color: Theme.dialogBackground
        radius: 12
        border.color: Theme.outline
    }
    contentItem: Column {
        spacing: 6
        Label {
            width: parent.width
            text: Loc.s.selectFloor
            color: Theme.textColor
            font.pixelSize: 16
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Repeater {
            model: picker.floors
            ItemDelegate {
                objectName: "floorChoice_" + modelData.id
                width: parent.width
                text: modelData.name
                onClicked: {
                    picker.close()
                    picker.selected(modelData.id)
                }
            }
        }
    }
}
