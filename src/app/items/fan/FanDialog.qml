import QtQuick
import QtQuick.Controls
import Quorvel.items
// The fan's dialog: the turning fan (a tap toggles it), the presence-sensor
// page (when the building has presence sensors) and the key page (always;
// its picker lists wall keys only and a binding is not removed here).
//   Component { id: fanDialog; FanDialog {} }
//   DialogHost.show(fanDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "fanDialog"

    readonly property bool hasSensors: item !== null && LightCommands.sensors(item).length > 0

    content: Item {
        FanView {
            objectName: "fanDialogFan"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, Metrics.dialogPicture)
            height: width
            item: d.item as FanObject
            TapArea {
                onTapped: if (d.item) d.item.click()
            }
        }
    }

    property LightSensorPage sensorPage: LightSensorPage {
        item: d.item
        members: d.members
        fanRules: true
    }
    property LightKeyPage keyPage: LightKeyPage {
        item: d.item
        members: d.members
        withInputs: false
        canRemove: false
    }
    pages: d.hasSensors ? [sensorPage, keyPage] : [keyPage]
}
