import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The scenes of a building: a tap on a tile runs the scene (the dialog stays
// open), a long press opens its edit dialog, the add button starts the
// recording of a new scene on the building page. A wall panel whose scene
// access is not Enable has no add button and its long press does nothing.
// Tiles are named "sceneTile_" + scene id.
//   Component { id: scenarioDialog; ScenarioDialog {} }
//   DialogHost.show(scenarioDialog, anItem, {buildingId: 3})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias scenes: sceneList
    readonly property bool landscape: windowWidth > windowHeight

    objectName: "scenarioDialog"
    title: Loc.s.scenesTitle

    SceneList {
        id: sceneList
        buildingId: d.buildingId
    }
    onAboutToShow: {
        sceneList.setActive(true)
        sceneList.refresh()
    }
    onAboutToHide: {
        sceneList.setActive(false)
        turn.stop()
    }

    HelpDialog {
        id: helpList
        tag: "scenario"
    }
    Component {
        id: editDialog
        ScenarioEditDialog {
            onDeleteAsked: sceneId => d.askDelete(sceneId)
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property string sceneId
            onResult: ok => {
                if (ok)
                    sceneList.remove(sceneId)
            }
        }
    }
    function askDelete(sceneId) {
        return DialogHost.show(deleteQuestion, d.contentItemArea, {text: Loc.s.sceneDeleteQuestion, sceneId: sceneId})
    }
    function openEdit(sceneId, name) {
        if (!sceneList.canEdit)
            return null
        return DialogHost.show(editDialog, d.contentItemArea, {sceneId: sceneId, sceneName: name,
                                                               scenes: sceneList})
    }

    leftBar: [
        Row {
            spacing: 0
            ToolButton {
                objectName: "sceneHelpButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.help }
                onClicked: HelpPages.showHelp("scenario", function(entries) {
                    helpList.entries = entries
                    helpList.open()
                })
            }
            ToolButton {
                objectName: "sceneRefreshButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Item {
                    Picture {
                        id: refreshPicture
                        anchors.centerIn: parent
                        name: "Reload"
                        size: Metrics.iconMedium
                        color: Theme.textColor
                        RotationAnimator on rotation {
                            id: turn
                            running: false
                            from: 0
                            to: 360
                            duration: 1500
                        }
                    }
                }
                onClicked: {
                    turn.stop()
                    refreshPicture.rotation = 0
                    turn.start()
                    sceneList.refresh()
                }
            }
            ToolButton {
                objectName: "sceneAddButton"
                visible: sceneList.canEdit
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Item {
                    ToolkitIcon {
                        anchors.centerIn: parent
                        name: "plus"
                        color: Theme.textColor
                        size: Metrics.iconMedium
                    }
                }
                onClicked: {
                    d.close()
                    sceneList.startRecording()
                }
            }
            Item { width: Metrics.gap; height: 1 }
        }
    ]

    GridView {
        id: grid
        objectName: "sceneGrid"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        // Pulled even when it fits, as a list that may grow is.
        boundsBehavior: Flickable.DragOverBounds
        readonly property int columns: d.landscape ? 5 : 3
        cellWidth: width / columns
        // The square picture and a band for the name under it.
        cellHeight: cellWidth + 2 * Metrics.lineRow
        model: sceneList.rows

        delegate: Item {
            id: cell
            required property string sceneId
            required property string name
            width: grid.cellWidth
            height: grid.cellHeight

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Metrics.gap / 2
                spacing: 0
                DialogStyledButton {
                    objectName: "sceneTile_" + cell.sceneId
                    Layout.fillWidth: true
                    Layout.preferredHeight: width
                    padding: Metrics.gap
                    buttonStyle: Theme.simpleButtonStyle
                    contentItem: Item {
                        Picture {
                            anchors.centerIn: parent
                            name: "Scenario"
                            size: Math.max(0, Math.min(parent.width, parent.height))
                            color: Theme.textColor
                        }
                    }
                    onClicked: sceneList.run(cell.sceneId)
                    onPressAndHold: d.openEdit(cell.sceneId, cell.name)
                }
                Label {
                    objectName: "sceneName_" + cell.sceneId
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: cell.name
                    color: Theme.textColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Metrics.fontBody
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Metrics.fontCaption
                    elide: Text.ElideRight
                }
            }
        }
    }
}
