import QtQuick
import QtQuick.Controls
import Quorvel

// The switched light's dialog: for now the item dialog frame with the lamp as
// its main control (a tap on the lamp switches the light; the lamp changes
// when the board reports). Opened by the light's long press.
//   DialogHost.open("SwlDialog", {item: swlObject}, anItem)
ItemDialog {
    id: d
    objectName: "swlDialog"

    content: Item {
        SwlView {
            id: lamp
            objectName: "swlDialogLamp"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, 220)
            height: width
            item: d.item
        }
        TapHandler {
            onTapped: if (d.item && d.item.toggle) d.item.toggle()
        }
    }
}
