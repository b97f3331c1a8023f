import QtQuick
import QtQuick.Controls
import Quorvel

// The switched light's dialog, for one light or a group of them: for now the
// item dialog frame with the lamp as its main control. A tap on the lamp
// switches every light the dialog holds the opposite way of the light it
// shows (`item`, a group's master); the lamp changes when the board reports.
//   DialogHost.open("SwlDialog", {item: itemObject}, anItem)
ItemDialog {
    id: d
    objectName: "swlDialog"

    function switchOver() {
        if (!d.item || d.item.state === undefined)
            return
        var on = d.item.state.st === 0
        for (var i = 0; i < d.members.length; ++i)
            d.members[i].sendOnOff(on)
    }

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
            onTapped: d.switchOver()
        }
    }
}
