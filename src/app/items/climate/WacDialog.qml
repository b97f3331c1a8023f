import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The dialog of an evaporative cooler: its tile (a tap switches the cooler),
// then "Auto on", the pump and the fan speed. A press keeps the new value in
// the cooler at once and sends the whole setting; the rows show it at the
// cooler's next redraw (normally its report).
//   Component { id: wacDialog; WacDialog {} }
//   DialogHost.show(wacDialog, anItem, {item: coolerObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property WacObject cooler: item as WacObject
    readonly property wacState st: cooler !== null ? cooler.state : noState
    property wacState noState
    readonly property bool pumpOn: cooler !== null && st.pump === 1
    readonly property bool fast: cooler !== null && st.speed === 1

    objectName: "wacDialog"

    content: Item {
        MouseArea {
            objectName: "wacTile"
            anchors.centerIn: parent
            width: Math.min(Metrics.dialogPicture, parent.width, parent.height)
            height: width
            onClicked: Climate.coolerToggle(d.item)
            WacView {
                anchors.fill: parent
                item: d.cooler
            }
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.applianceStatus
            ItemDialogButton {
                objectName: "wacAutoOn"
                icon: Picture { name: "CoolerAutoRun"; size: Metrics.iconButton }
                text: Loc.s.wacAutoOn
                action: function() { Climate.coolerAutoOn(d.item) }
            }
            ItemDialogButton {
                objectName: "wacPump"
                icon: Picture { name: d.pumpOn ? "CoolerPumpOn" : "CoolerPumpOff"; size: Metrics.iconButton }
                text: d.pumpOn ? Loc.s.wacPumpOn : Loc.s.wacPumpOff
                action: function() { Climate.coolerCommand(d.item, {pump: d.pumpOn ? 0 : 1}) }
            }
            ItemDialogButton {
                objectName: "wacSpeed"
                icon: Picture { name: d.fast ? "CoolerFanFast" : "CoolerFanSlow"; size: Metrics.iconButton }
                text: d.fast ? Loc.s.wacHighSpeed : Loc.s.wacSlowSpeed
                action: function() { Climate.coolerCommand(d.item, {speed: d.fast ? 0 : 1}) }
            }
        }
    ]
}
