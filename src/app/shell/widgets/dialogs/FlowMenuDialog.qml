import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The main menu of an open building: a grid of large picture buttons, one
// per function the user may reach (boards, programs, scenes, alarm, music,
// voltage manager, temperature and humidity, settings, guests, logs,
// remotes). 4 columns in landscape, 3 in portrait; each cell is named
// "flowMenuCell_" + its entry. Dialogs open above the menu, which stays
// open beneath them; a tap outside does not close it.
//   Component { id: flowMenuDialog; FlowMenuDialog {} }
//   DialogHost.show(flowMenuDialog, anItem, {buildingId: 3})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias model: menuModel
    readonly property bool landscape: windowWidth > windowHeight

    objectName: "flowMenuDialog"
    title: " "
    closePolicy: Popup.CloseOnEscape
    portraitSize: menuModel.menuDialogSize(true, windowWidth, windowHeight)
    landscapeSize: menuModel.menuDialogSize(false, windowWidth, windowHeight)
    onAboutToShow: menuModel.refresh()

    FlowMenuModel {
        id: menuModel
        buildingId: d.buildingId
    }

    SecurityFlow {
        id: securityFlow
        buildingId: d.buildingId
    }

    // Over the menu, which stays open beneath them.
    Component {
        id: loggerDialog
        LoggerDialog {}
    }
    Component {
        id: remotesDialog
        UniversalRemoteDialog {}
    }
    Component {
        id: scenarioDialog
        ScenarioDialog {}
    }
    Component {
        id: buildingSettings
        BuildingSettingsDialog {}
    }
    Component {
        id: guestManager
        GuestManagerDialog {}
    }
    Component {
        id: programList
        SmartScenarioDialog {}
    }
    Component {
        id: devicesDialog
        DevicesDialog {}
    }
    function openEntry(entry) {
        var context = d.contentItemArea
        if (entry === "devices")
            return DialogHost.show(devicesDialog, context, {buildingId: d.buildingId})
        if (entry === "programs")
            return DialogHost.show(programList, context, {buildingId: d.buildingId})
        if (entry === "logs")
            return DialogHost.show(loggerDialog, context, {buildingId: d.buildingId})
        if (entry === "security")
            return securityFlow.open(context)
        if (entry === "settings")
            return DialogHost.show(buildingSettings, context, {buildingId: d.buildingId})
        if (entry === "guest")
            return DialogHost.show(guestManager, context, {buildingId: d.buildingId})
        if (entry === "scenarios")
            return DialogHost.show(scenarioDialog, context, {buildingId: d.buildingId})
        if (entry === "remotes")
            return DialogHost.show(remotesDialog, context, {buildingId: d.buildingId})
        if (entry === "powerManager" || entry === "tempHum") {
            menuModel.openFirstItemDialog(entry, context)
            return null
        }
        if (entry === "music") {
            // Over the building page, the menu closed; the zone is the building's last.
            d.close()
            Router.push("/musicPlayer", {buildingId: d.buildingId})
            return null
        }
        return null
    }

    GridView {
        id: grid
        objectName: "flowMenuGrid"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        readonly property int columns: d.landscape ? 4 : 3
        readonly property int rows: Math.ceil(count / columns)
        cellWidth: width / columns
        // Each cell is 0.8 as wide as high. Lying, that leaves the third row
        // of a full menu under the frame's edge: the cells then shrink until
        // every row fits, the buttons keeping their shape. Upright, the menu
        // scrolls instead (four rows shrunk to fit would be too small to read).
        cellHeight: d.landscape && rows > 0 ? Math.min(cellWidth / 0.8, height / rows) : cellWidth / 0.8
        model: menuModel.menuEntries
        // Shown for as long as rows lie beyond the frame: a clipped row alone
        // does not say that the menu scrolls.
        ScrollBar.vertical: ScrollBar {
            objectName: "flowMenuScrollBar"
            policy: grid.contentHeight > grid.height + 0.5 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: Item {
            id: cell
            required property string modelData
            width: grid.cellWidth
            height: grid.cellHeight

            DialogStyledButton {
                objectName: "flowMenuCell_" + cell.modelData
                anchors.centerIn: parent
                height: cell.height - Metrics.gapCompact
                width: Math.min(cell.width, cell.height * 0.8) - Metrics.gapCompact
                padding: Metrics.gap
                buttonStyle: Theme.simpleButtonStyle
                contentItem: ColumnLayout {
                    spacing: Metrics.gap
                    // The picture fills the free height.
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Picture {
                            anchors.centerIn: parent
                            size: Math.max(0, Math.min(parent.width, parent.height))
                            name: menuModel.picture(cell.modelData)
                            color: Theme.textColor
                        }
                    }
                    Label {
                        objectName: "flowMenuCellText_" + cell.modelData
                        Layout.fillWidth: true
                        text: Loc.s[menuModel.titleKey(cell.modelData)]
                        color: Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Metrics.fontBody
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Metrics.fontCaption
                        elide: Text.ElideRight
                    }
                }
                onClicked: d.openEntry(cell.modelData)
            }
        }
    }
}
