import QtQuick
import QtQuick.Controls
import Quorvel.items
// The door's dialog: the door open or closed as reported, and a page to open,
// close and stop it. Nothing changes until the board reports.
//   Component { id: doorDialog; DoorDialog {} }
//   DialogHost.show(doorDialog, anItem, {item: doorObject})
ItemDialog {
    id: d
    objectName: "doorDialog"

    content: Item {
        DoorView {
            objectName: "doorDialogPicture"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Metrics.gap, parent.height - 2 * Metrics.gap, Metrics.dialogPicture)
            height: width
            item: d.item as DoorObject
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.applianceStatus
            ItemDialogButton {
                objectName: "doorOpenButton"
                icon: ToolkitIcon { name: "arrowUp"; color: Theme.textColor }
                text: Loc.s.motionOpen
                action: function() { Appliances.motion(d.item, 2) }
            }
            ItemDialogButton {
                objectName: "doorCloseButton"
                icon: ToolkitIcon { name: "arrowDown"; color: Theme.textColor }
                text: Loc.s.motionClose
                action: function() { Appliances.motion(d.item, 1) }
            }
            ItemDialogButton {
                objectName: "doorStopButton"
                icon: ToolkitIcon { name: "pause"; color: Theme.textColor }
                text: Loc.s.motionStop
                action: function() { Appliances.motion(d.item, 3) }
            }
        }
    ]
}
