import QtQuick
import QtQuick.Controls
import Quorvel.building

// A region operated as a whole: its name as title, its colour as border, the
// region's cells and light actions (RegionDialogFrame), and in the header a
// colour button (administrators only) and a rename button. A tap beside the
// dialog does not close it. It grows out of the region's tile (origin).
//
//   Component { id: regionDialog; RegionDialog {} }
//   DialogHost.show(regionDialog, tile, {buildingId: 1, regionId: 202, origin: tile})
HeroDialogRoute {
    id: d
    property int buildingId: -1
    property int regionId: -1
    // See RegionDialogFrame.revealDelay.
    property int revealDelay: 500
    readonly property RegionDialogModel model: frame.model

    objectName: "regionDialog"
    title: frame.model.name
    borderColor: frame.model.color
    closePolicy: Popup.CloseOnEscape

    component HeaderButton: AbstractButton {
        id: headerButton
        property string picture
        implicitWidth: Metrics.dialogButton
        implicitHeight: Metrics.dialogButton
        property alias tip: hoverTip.text
        hoverEnabled: true
        HoverTip { id: hoverTip }
        background: Rectangle {
            radius: width / 2
            color: Theme.onSurface
            opacity: headerButton.pressed ? 0.18 : headerButton.hovered || headerButton.visualFocus ? 0.08 : 0
        }
        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                size: Metrics.iconBox
                name: headerButton.picture
                color: Theme.textColor
            }
        }
    }

    Component {
        id: colorSelector
        // The frame redraws itself when the colour changes (DisplaySettings).
        RegionColorSelector {}
    }
    function openColorSelector() {
        return DialogHost.show(colorSelector, d.contentItemArea, {buildingId: d.buildingId, regionId: d.regionId})
    }
    Component {
        id: renameDialog
        RenameDialog {
            title: Loc.s.enterRegionName
            minLength: 0
            onResult: text => frame.model.rename(text)
        }
    }
    CameraTabModel {
        id: regionCameras
        buildingId: d.buildingId
    }
    Component {
        id: cameraDialog
        CameraFullScreenDialog {}
    }
    function openRename() {
        return DialogHost.show(renameDialog, d.contentItemArea, {text: frame.model.name})
    }

    leftBar: [
        HeaderButton {
            objectName: "regionColorButton"
            visible: frame.model.isAdmin
            width: visible ? implicitWidth : 0
            picture: "ColorWheel"
            tip: Loc.s.regionColor
            onClicked: d.openColorSelector()
        },
        HeaderButton {
            id: cameraButton
            objectName: "regionCameraButton"
            // The region's camera, when a camera channel is linked to it.
            readonly property int linkId: regionCameras.regionLink(d.regionId)
            visible: linkId > 0
            width: visible ? implicitWidth : 0
            picture: "Cctv"
            tip: Loc.s.cameraTabTitle
            onClicked: DialogHost.show(cameraDialog, d.contentItemArea, {
                linkId: cameraButton.linkId, cameraName: regionCameras.linkCameraName(cameraButton.linkId),
                picture: regionCameras.linkCameraPicture(cameraButton.linkId)})
        },
        HeaderButton {
            objectName: "regionRenameButton"
            picture: "Pencil"
            tip: Loc.s.renameRegion
            onClicked: d.openRename()
        }
    ]

    RegionDialogFrame {
        id: frame
        anchors.fill: parent
        anchors.margins: Metrics.gap
        buildingId: d.buildingId
        regionId: d.regionId
        revealDelay: d.revealDelay
    }
}
