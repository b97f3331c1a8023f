import QtQuick
import QtQuick.Controls
import Quorvel

// A region operated as a whole: its name as title, its colour as border, the
// region's cells and light actions (RegionDialogFrame), and in the header a
// colour button (administrators only) and a rename button. A tap beside the
// dialog does not close it. It grows out of the region's tile (origin).
//
//   DialogHost.open("RegionDialog", {buildingId: 1, regionId: 202, origin: tile}, tile)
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
        implicitWidth: 46
        implicitHeight: 46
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

    function openColorSelector() {
        // The frame redraws itself when the colour changes (DisplaySettings).
        return DialogHost.open("RegionColorSelector", {buildingId: d.buildingId, regionId: d.regionId},
                               d.contentItemArea)
    }
    function openRename() {
        var rename = DialogHost.open("RenameDialog", {text: frame.model.name, title: Loc.s.enterRegionName,
                                                      minLength: 0}, d.contentItemArea)
        if (rename)
            rename.result.connect(function(text) { frame.model.rename(text) })
        return rename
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
            objectName: "regionRenameButton"
            picture: "Pencil"
            tip: Loc.s.renameRegion
            onClicked: d.openRename()
        }
    ]

    RegionDialogFrame {
        id: frame
        anchors.fill: parent
        anchors.margins: 10
        buildingId: d.buildingId
        regionId: d.regionId
        revealDelay: d.revealDelay
    }
}
