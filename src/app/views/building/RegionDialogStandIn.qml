import QtQuick
import QtQuick.Controls
import Quorvel

// Opens over the page when a region tile is tapped: the region's cells at a
// larger size, until the region dialog with its all-lights switch, groups and
// remotes arrives. Grows out of the tile (scale and fade, 500 ms); a tap on
// the dimmed page does not close it.
Popup {
    id: dialog
    property var pageModel
    property var region: ({})
    objectName: "regionDialog"
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: Math.min((parent ? parent.width : 800) * 0.95, 1000)
    height: Math.min((parent ? parent.height : 600) * 0.85, 800)
    padding: 12
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }
    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "scale"; from: 0.2; to: 1; duration: 500; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500 }
        }
    }
    exit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "scale"; from: 1; to: 0.2; duration: 500 }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 500 }
        }
    }
    background: Rectangle {
        color: Theme.dialogBackground
        radius: 12
        border.color: dialog.region.border || Theme.outline
    }
    contentItem: RegionFrameStandIn {
        pageModel: dialog.pageModel
        region: dialog.region
        onCloseRequested: dialog.close()
        closable: true
    }
}
