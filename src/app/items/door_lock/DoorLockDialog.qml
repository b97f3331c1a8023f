import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The door lock's dialog (the plain frame, not the item dialog): the lock as
// reported and a swipe that sends the opening pulse once per completed
// swipe. The control is busy for 2 s, then plays its finishing animation and
// is ready again. Opening the dialog sends nothing.
//   Component { id: doorLockDialog; DoorLockDialog {} }
//   DialogHost.show(doorLockDialog, anItem, {item: lockObject})
BaseDialogStructure {
    id: d
    property DoorLockObject item
    // The kind table's dialogs all take these; a lock has no group dialog.
    property var group: null
    property var members: item ? [item] : []
    property bool finished: false

    objectName: "doorLockDialog"
    title: d.item ? d.item.name : ""
    sizeRow: DialogSizes.DoorLock

    Timer {
        id: finishDelay
        objectName: "lockFinishTimer"
        interval: 2000
        onTriggered: d.finished = true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.spacing

        DoorLockView {
            objectName: "doorLockDialogPicture"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Metrics.gap
            item: d.item
        }
        SwipeButton {
            id: swipe
            objectName: "lockSwipe"
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.gapIndent
            Layout.rightMargin: Metrics.gapIndent
            Layout.bottomMargin: Metrics.gap
            text: Loc.s.lockSwipeToOpen
            finished: d.finished
            onCompleted: {
                Appliances.openLock(d.item)
                finishDelay.restart()
            }
            onFinishAnimationEnded: d.finished = false
        }
    }
}
