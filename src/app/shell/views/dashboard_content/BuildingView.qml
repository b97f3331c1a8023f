import QtQuick
import QtQuick.Controls
import Quorvel

// One building of the list: a bar with the main board's link state, the
// name, the support badge and the expand button; opened, the detail rows.
// A tap on the tile chooses the building; only the arrow expands it.
Rectangle {
    id: tile
    objectName: "buildingTile_" + buildingId
    // The roles of a DashboardController.buildings row.
    required property int buildingId
    required property string name
    required property bool hasDevice
    required property bool hasTicketBadge
    required property string manager
    required property string serial
    required property bool showStatus
    required property string statusText
    required property int statusTone
    required property int unusableKeys
    property int position: 0
    property bool expanded: false
    signal toggled()
    signal chosen()

    // Reached by Tab in reading order, chosen by Enter or Space as by a
    // tap; the window's focus mark shows it.
    activeFocusOnTab: true
    readonly property bool visualFocus: activeFocus
    Keys.onReturnPressed: tile.chosen()
    Keys.onEnterPressed: tile.chosen()
    Keys.onSpacePressed: tile.chosen()

    height: bar.height + (expanded ? details.height + Metrics.spacing : 0)
    radius: Metrics.radiusMedium
    color: Theme.dialogBackground
    border.color: Theme.textColor36
    clip: true

    MouseArea {
        objectName: "tileArea"
        anchors.fill: parent
        onClicked: tile.chosen()
    }

    Item {
        id: bar
        width: parent.width
        height: Metrics.cardHeader

        // The main board's link, live.
        ConnectionStatus {
            id: link
            objectName: "connectionStatus"
            visible: tile.hasDevice
            anchors.left: parent.left
            anchors.leftMargin: Metrics.gapWide
            anchors.verticalCenter: parent.verticalCenter
            buildingId: tile.buildingId
        }
        Label {
            id: nameLabel
            objectName: "buildingName"
            anchors.centerIn: parent
            // Room below for the key warning when it shows.
            anchors.verticalCenterOffset: keyWarning.visible ? -keyWarning.height / 2 : 0
            width: parent.width - 2 * Metrics.buildingNameInset
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: tile.name
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
            font.bold: true
        }
        // A board of the building whose key cannot be built takes no command:
        // say so here, where the building is chosen.
        Label {
            id: keyWarning
            objectName: "keyProblemText"
            visible: tile.unusableKeys > 0
            anchors.top: nameLabel.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Metrics.buildingNoteInset
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: Loc.s.boardKeyUnusable
            color: Theme.danger
            font.pixelSize: Metrics.fontCaption
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: Metrics.gapSmall
            anchors.verticalCenter: parent.verticalCenter
            spacing: Metrics.gapTiny
            Picture {
                objectName: "ticketBadge"
                visible: tile.hasTicketBadge
                anchors.verticalCenter: parent.verticalCenter
                name: "Call"
                color: Theme.danger
                size: Metrics.iconCompact
            }
            ToolButton {
                objectName: "expandButton"
                implicitWidth: Metrics.buttonHeight
                implicitHeight: Metrics.buttonHeight
                ToolTip.visible: hovered
                ToolTip.text: Loc.s.showDetails
                onClicked: tile.toggled()
                contentItem: Picture {
                    objectName: "expandArrow"
                    name: "RightArrow"
                    size: Metrics.iconCompact
                    // Points down when closed and turns half a turn as the tile opens.
                    rotation: tile.expanded ? -90 : 90
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
            }
        }
    }

    Column {
        id: details
        objectName: "buildingDetails"
        visible: tile.expanded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Metrics.gapWide
        anchors.topMargin: 0
        spacing: Metrics.gapTiny
        BuildingSection { label: Loc.s.identifier; stringValue: String(tile.buildingId) }
        BuildingSection { label: Loc.s.manager; stringValue: tile.manager }
        BuildingSection { label: Loc.s.serial; stringValue: tile.serial }
        BuildingSection {
            visible: tile.showStatus
            label: Loc.s.status
            value: Component {
                Rectangle {
                    implicitWidth: statusText.implicitWidth + 2 * Metrics.spacing
                    implicitHeight: statusText.implicitHeight + Metrics.gapNarrow
                    radius: Metrics.radiusSmall
                    color: Theme.tone(tile.statusTone)
                    Label {
                        id: statusText
                        anchors.centerIn: parent
                        text: tile.statusText
                        color: Theme.onToneOf(tile.statusTone)
                        font.pixelSize: Metrics.fontCaption
                    }
                }
            }
        }
    }
}
