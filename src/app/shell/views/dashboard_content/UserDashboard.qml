import QtQuick
import QtQuick.Controls
import Quorvel

// The tiles of the building list: one BuildingView per building, in one
// column below a width of 600 and otherwise in a grid of 2, 3 or 4 columns;
// an empty account shows the logo and the way to support. Re-read every 2 s
// so names and badges stay current (the board link badges follow on their own).
Item {
    id: content
    objectName: "userDashboard"
    required property DashboardController controller
    signal buildingRefused(int buildingId)

    readonly property int columns: controller.columnsFor(width)
    readonly property bool asList: controller.usesList(width)
    // Open tiles by building id, so a rebuild keeps them open.
    property var expandedIds: ({})

    Timer {
        interval: 2000
        running: true
        repeat: true
        onTriggered: content.controller.refresh()
    }

    Column {
        objectName: "noBuildings"
        visible: content.controller.buildings.count === 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Metrics.padding, Metrics.formMaxWidth)
        spacing: Metrics.gapWide
        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "Logo"
            size: Metrics.iconSplash
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Loc.s.noBuildingDefined
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Loc.s.pleaseContactSupport
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Button {
            objectName: "contactSupportButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Loc.s.contactSupport
        }
    }

    Flickable {
        id: flick
        objectName: "buildingList"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        visible: content.controller.buildings.count > 0
        contentWidth: width
        contentHeight: grid.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Grid {
            id: grid
            objectName: "buildingGrid"
            width: flick.width
            columns: content.columns
            spacing: Metrics.spacing
            Repeater {
                model: content.controller.buildings
                BuildingView {
                    required property int index
                    position: index
                    width: (grid.width - grid.spacing * (grid.columns - 1)) / grid.columns
                    expanded: content.expandedIds[buildingId] === true
                    onToggled: {
                        const ids = Object.assign({}, content.expandedIds)
                        ids[buildingId] = !expanded
                        content.expandedIds = ids
                    }
                    onChosen: {
                        if (!content.controller.choose(buildingId))
                            content.buildingRefused(buildingId)
                    }
                }
            }
        }
    }
}
