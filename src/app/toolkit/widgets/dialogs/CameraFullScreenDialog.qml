import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// One camera channel as large as the window allows, 16:9, over the blurred
// page: zoom and pan, a zoom reset, an "HD" switch (a change resets the zoom)
// and a button that leaves. Its HD choice does not flow back to the panel.
//   Component { id: full; CameraFullScreenDialog {} }
//   DialogHost.show(full, anItem, {linkId: 501, cameraName: "Front door", hd: false})
BaseDialogStructure {
    id: d
    property int linkId
    property string cameraName
    property string picture: "Cctv"
    property bool hd: false
    readonly property alias zoomArea: zoom

    objectName: "cameraFullScreenDialog"
    title: cameraName
    fullScreen: true
    closeButton: false

    Item {
        id: box
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * 16 / 9)
        height: width * 9 / 16
        CameraZoomArea {
            id: zoom
            objectName: "cameraFullZoom"
            anchors.fill: parent
            picture: d.picture
        }
        // In reading order, which Tab follows: the way out on top, then along
        // the bottom from the side the line starts on.
        ToolButton {
            objectName: "cameraFullExit"
            anchors.left: parent.left
            anchors.top: parent.top
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Cancel"; size: Metrics.iconButton; color: Theme.textColor }
            onClicked: d.close()
        }
        ToolButton {
            objectName: "cameraFullZoomReset"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Reload"; size: Metrics.iconButton; color: Theme.textColor }
            onClicked: zoom.reset()
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Metrics.gapSmall
            spacing: Metrics.gapSmall
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Loc.s.cameraHd
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
            Switch {
                objectName: "cameraFullHdSwitch"
                checked: d.hd
                onToggled: {
                    d.hd = checked
                    zoom.reset()
                }
            }
        }
    }
}
