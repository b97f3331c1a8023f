import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// The panel of one camera channel of a region: a 16:9 picture area that zooms
// and pans, an "HD" switch (a change resets the zoom), a button that resets
// the zoom and, unless the panel already fills the screen, one that opens the
// full-screen dialog with the panel's channel and HD choice.
//   CameraView { linkId: 501; cameraName: "Front door"; fullscreen: false }
Item {
    id: v
    property int linkId
    property string cameraName
    property string picture: "Cctv"
    property bool hd: false
    property bool fullscreen: false
    readonly property alias zoomArea: zoom

    implicitWidth: Metrics.cardMaxWidth
    implicitHeight: width * 9 / 16

    Component {
        id: fullScreenDialog
        CameraFullScreenDialog {}
    }

    CameraZoomArea {
        id: zoom
        objectName: "cameraZoom"
        anchors.fill: parent
        picture: v.picture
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
            objectName: "cameraHdSwitch"
            checked: v.hd
            onToggled: {
                v.hd = checked
                zoom.reset()
            }
        }
    }
    ToolButton {
        objectName: "cameraZoomReset"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: Metrics.dialogButton
        height: Metrics.dialogButton
        contentItem: Picture { name: "Reload"; size: Metrics.iconButton; color: Theme.textColor }
        onClicked: zoom.reset()
    }
    ToolButton {
        objectName: "cameraFullScreen"
        visible: !v.fullscreen
        anchors.left: parent.left
        anchors.top: parent.top
        width: Metrics.dialogButton
        height: Metrics.dialogButton
        contentItem: Picture { name: "Eye"; size: Metrics.iconButton; color: Theme.textColor }
        onClicked: DialogHost.show(fullScreenDialog, v, {linkId: v.linkId, cameraName: v.cameraName,
                                                            picture: v.picture, hd: v.hd})
    }
}
