import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvel

// The quick-access bar of an open building: the main menu and, when the user
// may use them, the scenes, the programs, the alarm, the music and the
// building settings. A row at the bottom in portrait, a column at the side
// in landscape: buttons of 70 px while they fit in the window, shrunk evenly
// when not. Each button is named "flowMenuButton_" + its entry.
//   FlowMenu { buildingId: 3; vertical: landscape }
Item {
    id: bar
    property int buildingId: 0
    property bool vertical: false
    property bool scenarioMode: false
    readonly property alias model: menuModel
    // The entries are read here as well: the method's result alone is not
    // followed, and a bar made before its building was known kept no size.
    readonly property size barSize: menuModel.barEntries.length > 0
                                    ? menuModel.barSize(!vertical, windowSize.width, windowSize.height) : Qt.size(0, 0)
    // The size of the window the bar is in. Taken out of it (as its page
    // closes) the bar keeps its size, so that the page is not laid out again
    // on its way out.
    property size windowSize
    function takeWindowSize() {
        if (Window.window)
            windowSize = Qt.size(Window.width, Window.height)
    }
    Window.onWindowChanged: takeWindowSize()
    Window.onWidthChanged: takeWindowSize()
    Window.onHeightChanged: takeWindowSize()

    objectName: "flowMenu"
    implicitWidth: barSize.width + 2 * Metrics.gapTiny
    implicitHeight: barSize.height + 2 * Metrics.gapTiny
    visible: menuModel.barEntries.length > 0

    FlowMenuModel {
        id: menuModel
        buildingId: bar.buildingId
        scenarioMode: bar.scenarioMode
    }
    // A bar of a building fills itself as its building is set (reading the
    // rights walks every item: once is enough); one without fills now.
    Component.onCompleted: {
        takeWindowSize()
        if (menuModel.buildingId === 0)
            menuModel.refresh()
    }
    // The way into the alarm, made at its first use: most openings of the
    // page never press it.
    property SecurityFlow securityFlow: null
    Component {
        id: securityFlowMaker
        SecurityFlow {
            buildingId: bar.buildingId
        }
    }

    // What a button opens, by entry; over the bar, whose buttons are made
    // again when the entries change.
    Component {
        id: menuDialog
        // A tap outside does not close the menu.
        FlowMenuDialog {}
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
    function openEntry(entry) {
        if (entry === "menu")
            return DialogHost.show(menuDialog, bar, {buildingId: bar.buildingId})
        if (entry === "programs")
            return DialogHost.show(programList, bar, {buildingId: bar.buildingId})
        if (entry === "settings")
            return DialogHost.show(buildingSettings, bar, {buildingId: bar.buildingId})
        if (entry === "guest")
            return DialogHost.show(guestManager, bar, {buildingId: bar.buildingId})
        if (entry === "scenarios")
            return DialogHost.show(scenarioDialog, bar, {buildingId: bar.buildingId})
        if (entry === "security") {
            if (!securityFlow)
                securityFlow = securityFlowMaker.createObject(bar)
            return securityFlow.open(bar)
        }
        if (entry === "music") {
            // Over the building page; its own zone is the building's last.
            Router.push("/musicPlayer", {buildingId: bar.buildingId})
            return null
        }
        return null
    }

    Rectangle {
        id: card
        objectName: "flowMenuCard"
        x: (bar.width - width) / 2
        y: (bar.height - height) / 2
        width: bar.barSize.width
        height: bar.barSize.height
        radius: Metrics.radius
        color: Theme.flowMenuColor
        border.width: Metrics.hairline
        border.color: Theme.shadow
        // Its buttons lie inside it: clipped, a tap elsewhere on the page is
        // not tested against each of them.
        clip: true

        Grid {
            id: buttons
            anchors.fill: parent
            anchors.margins: Metrics.gapTiny
            rows: bar.vertical ? menuModel.barEntries.length : 1
            columns: bar.vertical ? 1 : menuModel.barEntries.length
            readonly property real cellWidth: bar.vertical ? width : width / Math.max(1, menuModel.barEntries.length)
            readonly property real cellHeight: bar.vertical ? height / Math.max(1, menuModel.barEntries.length) : height

            Repeater {
                model: menuModel.barEntries
                // The template without a style's sizing (the grid sizes it);
                // its tooltip is made when the pointer first rests on it.
                delegate: T.AbstractButton {
                    id: button
                    required property string modelData
                    readonly property bool isMenu: modelData === "menu"
                    objectName: "flowMenuButton_" + modelData
                    width: buttons.cellWidth
                    height: buttons.cellHeight
                    hoverEnabled: true
                    onHoveredChanged: {
                        if (hovered) {
                            ToolTip.delay = 600
                            ToolTip.show(Loc.s[menuModel.titleKey(modelData)])
                        } else {
                            ToolTip.hide()
                        }
                    }
                    // A plain child rather than the background, which a
                    // control makes apart, after it.
                    Rectangle {
                        anchors.fill: parent
                        radius: Metrics.radiusButton
                        color: button.down || button.visualFocus ? Theme.surfaceRaised
                             : (button.hovered ? Theme.surface : "transparent")
                    }
                    // Centred on the button itself (it has no padding).
                    Picture {
                        anchors.centerIn: parent
                        name: menuModel.picture(button.modelData)
                        // The menu's picture fills the button; the others keep 10 px around.
                        size: Math.max(0, Math.min(button.width, button.height) - (button.isMenu ? 2 * Metrics.gapSmall : 2 * Metrics.gap))
                        color: Theme.textColor
                    }
                    onClicked: bar.openEntry(modelData)
                }
            }
        }
    }
}
