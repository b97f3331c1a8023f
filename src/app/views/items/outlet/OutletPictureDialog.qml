import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The appliance pictures a socket's tile can show (an administrator's
// choice, kept in the building's settings); the last button goes back to the
// socket itself. A choice closes the dialog and redraws the socket.
//   DialogHost.open("OutletPictureDialog", {item: socketObject}, anItem)
BaseDialogStructure {
    id: d
    property ItemObject item
    // ItemViews in order, as their tile pictures.
    readonly property var choices: ["Chandelier", "Chandelier", "TableLamp", "DeskLamp", "Blender",
                                    "FaucetOn", "Toaster", "TV", "Power", "Power"]

    function choose(position) {
        d.close()
        Appliances.setOutletPicture(d.item, position)
    }

    objectName: "outletPictureDialog"
    title: Loc.s.outletChoosePicture
    portraitSize: DialogRules.pickerSize(windowSize)
    landscapeSize: DialogRules.pickerSize(windowSize)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 5
            Repeater {
                model: d.choices
                ToolButton {
                    objectName: "outletPictureChoice" + index
                    Layout.fillWidth: true
                    Layout.preferredHeight: Metrics.rowHeight + Metrics.spacing
                    contentItem: Picture { name: modelData; size: Metrics.iconLarge * 0.75; color: Theme.on }
                    onClicked: d.choose(index)
                }
            }
        }
        DialogStyledButton {
            objectName: "outletPictureReset"
            Layout.fillWidth: true
            text: Loc.s.outletResetPicture
            onClicked: d.choose(-1)
        }
    }
}
