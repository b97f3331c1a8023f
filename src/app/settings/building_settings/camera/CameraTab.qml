import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The camera tab of the building settings: one expandable panel per camera
// with its region links; a camera's menu links a channel to a region or
// removes the camera; a link's bin (or a swipe) asks, then removes it. Every
// change goes to the server first; the lists show the server's answer.
// Persian in every language.
// The settings frame drops it in as a page and puts `leftBar` in its header:
//   CameraTab { id: cameras; buildingId: 1 }
//   frame.title = cameras.title; frame.leftBar = cameras.leftBar
Item {
    id: tab
    property int buildingId
    readonly property string title: Loc.s.cameraTabTitle
    readonly property alias cameras: cams
    // The help and add-camera buttons, for the frame's header.
    property list<Item> leftBar: [
        ToolButton {
            objectName: "cameraHelpButton"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Question"; size: Metrics.iconBox }
            onClicked: HelpPages.showHelp("cameraTab", function(entries) {
                help.entries = entries
                help.open()
            })
        },
        ToolButton {
            objectName: "cameraAddButton"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Cctv"; size: Metrics.iconButton; color: Theme.textColor }
            onClicked: DialogHost.show(addCamera, tab, {cameras: cams})
        }
    ]

    CameraTabModel {
        id: cams
        buildingId: tab.buildingId
    }
    HelpDialog {
        id: help
        tag: "cameraTab"
    }
    Component {
        id: addCamera
        AddCameraDialog {}
    }
    Component {
        id: addToRegion
        AddToRegionDialog {
            onClosed: cams.reload()
        }
    }
    Component {
        id: question
        ConfirmationDialog {
            property string what
            property int targetId
            onResult: ok => {
                if (!ok)
                    return
                if (what === "camera")
                    cams.removeCamera(targetId)
                else
                    cams.removeLink(targetId)
            }
        }
    }

    Label {
        objectName: "cameraEmpty"
        anchors.centerIn: parent
        visible: cams.cameras.count === 0
        text: Loc.s.cameraNoCameras
        color: Theme.muted
        font.pixelSize: Metrics.fontBody
    }

    ListView {
        id: list
        objectName: "cameraList"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        clip: true
        model: cams.cameras
        delegate: Rectangle {
            id: panel
            required property int cameraId
            required property string name
            property bool expanded: false
            objectName: "cameraPanel_" + cameraId
            width: ListView.view.width
            height: panelColumn.implicitHeight
            radius: Metrics.radius
            color: Theme.surfaceRaised
            border.width: Metrics.hairline
            border.color: Theme.outline
            Column {
                id: panelColumn
                width: parent.width
                RowLayout {
                    width: parent.width
                    height: Metrics.listRow
                    ToolButton {
                        objectName: "cameraExpand_" + panel.cameraId
                        Layout.preferredWidth: Metrics.dialogButton
                        contentItem: ToolkitIcon {
                            name: panel.expanded ? "arrowUp" : "arrowDown"
                            size: Metrics.iconBox
                            color: Theme.textColor
                        }
                        onClicked: panel.expanded = !panel.expanded
                    }
                    Label {
                        Layout.fillWidth: true
                        text: panel.name
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontTitle
                        elide: Text.ElideRight
                    }
                    ToolButton {
                        objectName: "cameraMenu_" + panel.cameraId
                        Layout.preferredWidth: Metrics.dialogButton
                        contentItem: Picture { name: "Menu"; size: Metrics.iconBox; color: Theme.textColor }
                        onClicked: menu.popup()
                        Menu {
                            id: menu
                            MenuItem {
                                objectName: "cameraLinkEntry_" + panel.cameraId
                                text: Loc.s.cameraLinkAdd
                                onTriggered: DialogHost.show(addToRegion, tab, {cameras: cams, cameraId: panel.cameraId})
                            }
                            MenuItem {
                                objectName: "cameraRemoveEntry_" + panel.cameraId
                                text: Loc.s.cameraRemoveDevice
                                onTriggered: DialogHost.show(question, tab, {
                                    text: Loc.s.cameraRemoveDeviceQuestion, what: "camera", targetId: panel.cameraId})
                            }
                        }
                    }
                }
                ExpandableSection {
                    width: parent.width
                    expand: panel.expanded
                    Column {
                        width: parent.width
                        Repeater {
                            model: cams.linksOf(panel.cameraId)
                            SwipeDelegate {
                                id: linkRow
                                required property int linkId
                                required property string regionName
                                required property string subtitle
                                required property bool removing
                                objectName: "cameraLink_" + linkId
                                width: parent.width
                                height: Metrics.listRow
                                // The swipe asks; the row goes only when the server's list has it no more.
                                swipe.onCompleted: {
                                    swipe.close()
                                    DialogHost.show(question, tab, {text: Loc.s.cameraRemoveLinkQuestion,
                                                                    what: "link", targetId: linkRow.linkId})
                                }
                                swipe.right: Rectangle {
                                    width: parent.width
                                    height: parent.height
                                    color: Theme.danger
                                    Picture {
                                        anchors.centerIn: parent
                                        name: "Delete"
                                        size: Metrics.iconBox
                                        color: Theme.onAccent
                                    }
                                }
                                contentItem: RowLayout {
                                    spacing: Metrics.gap
                                    Picture { name: "Cctv"; size: Metrics.iconButton; color: Theme.textColor }
                                    Column {
                                        Layout.fillWidth: true
                                        Label {
                                            width: parent.width
                                            text: linkRow.regionName
                                            color: Theme.textColor
                                            font.pixelSize: Metrics.fontBody
                                            elide: Text.ElideRight
                                        }
                                        Label {
                                            width: parent.width
                                            text: linkRow.subtitle
                                            color: Theme.muted
                                            font.pixelSize: Metrics.fontSmall
                                            elide: Text.ElideRight
                                        }
                                    }
                                    BusyIndicator {
                                        visible: linkRow.removing
                                        running: linkRow.removing
                                        Layout.preferredWidth: Metrics.iconButton
                                        Layout.preferredHeight: Metrics.iconButton
                                    }
                                    ToolButton {
                                        objectName: "cameraLinkRemove_" + linkRow.linkId
                                        visible: !linkRow.removing
                                        contentItem: Picture { name: "Delete"; size: Metrics.iconButton; color: Theme.textColor }
                                        onClicked: DialogHost.show(question, tab, {text: Loc.s.cameraRemoveLinkQuestion,
                                                                                   what: "link", targetId: linkRow.linkId})
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
