import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The Wi-Fi of one board that is not the main board: the network it joined,
// its hardware address, and the networks it sees, as the board last reported
// them (a new answer replaces the list). Disconnect asks first, then goes to
// the board and to the main board, each by both links; a network row joins
// that network (to this board only); the default network's edit button opens
// the manual connection with the main board as second receiver.
//   Component { id: boardWifi; DeviceWifiDialog {} }
//   DialogHost.show(boardWifi, anItem, {buildingId: 1, boardId: 12})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int boardId: 0
    readonly property alias wifi: wifi

    objectName: "deviceWifiDialog"
    title: Loc.s.boardWifiTitle

    BoardWifiModel {
        id: wifi
        buildingId: d.buildingId
        boardId: d.boardId
    }

    Component {
        id: disconnectQuestion
        ConfirmationDialog {
            text: Loc.s.boardWifiDisconnectQuestion
            onResult: ok => { if (ok) wifi.disconnect() }
        }
    }
    Component {
        id: passwordDialog
        RenameDialog {
            property int network: -1
            title: Loc.s.boardWifiEnterPassword
            minLength: 8
            secret: true
            textDirection: Qt.LeftToRight
            onResult: text => wifi.connectTo(network, text)
        }
    }
    Component {
        id: openQuestion
        ConfirmationDialog {
            property int network: -1
            onResult: ok => { if (ok) wifi.connectTo(network, "") }
        }
    }
    // A network row joins its network: a secured one after its password, an
    // open one after a question.
    function openRow(network, ssid, secure) {
        if (secure)
            return DialogHost.show(passwordDialog, d.contentItemArea, {network: network, text: ""})
        return DialogHost.show(openQuestion, d.contentItemArea,
                               {network: network,
                                text: Loc.s.boardWifiJoinOpenBefore + ssid + Loc.s.boardWifiJoinOpenAfter})
    }

    // The main board is its second receiver, so "Use main device settings" is offered.
    Component {
        id: manualDialog
        ManualConnectionDialog {}
    }
    Component {
        id: defaultNetworkInfo
        DetailsDialog {
            title: Loc.s.boardWifiDefaultNetwork
            text: Loc.s.boardWifiDefaultNetworkInfo
        }
    }

    leftBar: [
        Column {
            spacing: Metrics.gapCompact
            ToolButton {
                objectName: "boardWifiDisconnect"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Cancel"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.deviceWifiDisconnect }
                onClicked: DialogHost.show(disconnectQuestion, d.contentItemArea)
            }
            ToolButton {
                objectName: "boardWifiRefresh"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture {
                    name: "Reload"
                    size: Metrics.iconMedium
                    RotationAnimator on rotation {
                        id: refreshSpin
                        from: 0; to: 360; duration: 2000; running: false
                    }
                }
                onClicked: {
                    refreshSpin.restart()
                    wifi.refresh()
                }
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.listRow
            radius: Metrics.radiusMedium
            color: Theme.flowMenuColor
            RowLayout {
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                spacing: Metrics.spacing
                Label {
                    text: Loc.s.boardWifiDefaultNetwork
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                ToolButton {
                    objectName: "boardWifiInfo"
                    contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                    onClicked: DialogHost.show(defaultNetworkInfo, d.contentItemArea)
                }
                Picture { name: "Wifi"; size: Metrics.iconBox }
                Label {
                    objectName: "boardWifiNetworkName"
                    Layout.fillWidth: true
                    text: wifi.ssid
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "boardWifiEdit"
                    Layout.preferredWidth: Metrics.dialogButton
                    Layout.preferredHeight: Metrics.dialogButton
                    HoverTip { text: Loc.s.boardWifiEdit }
                    contentItem: Picture { name: "Pencil"; size: Metrics.iconSmall }
                    onClicked: DialogHost.show(manualDialog, d.contentItemArea, {
                        buildingId: d.buildingId, boardId: d.boardId, withMainBoard: true,
                        ssid: wifi.ssid, password: wifi.storedPassword})
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.listRow
            radius: Metrics.radiusMedium
            color: Theme.flowMenuColor
            RowLayout {
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                spacing: Metrics.spacing
                Picture { name: wifi.connected ? "Wifi" : "WifiDisabled"; size: Metrics.iconBox }
                Label {
                    objectName: "boardWifiMac"
                    text: wifi.answered ? wifi.mac : Loc.s.boardWifiSsid
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                Label {
                    objectName: "boardWifiJoined"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: wifi.answered && wifi.ssid.length > 0 ? wifi.ssid : Loc.s.boardWifiNotConnected
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    elide: Text.ElideRight
                }
            }
        }
        Label {
            text: Loc.s.boardWifiNetworks
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
        ListView {
            objectName: "boardWifiNetworks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapSmall
            model: wifi.rows
            delegate: Rectangle {
                id: network
                required property string ssid
                required property int signal
                required property bool security
                required property int networkIndex
                objectName: "boardWifiRow_" + network.ssid
                width: ListView.view.width
                height: Metrics.rowHeight
                radius: Metrics.radiusSmall
                color: Theme.surfaceRaised
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.gapSmall
                    spacing: Metrics.spacing
                    SignalBars { level: network.signal }
                    Label {
                        Layout.fillWidth: true
                        text: network.ssid
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        elide: Text.ElideRight
                    }
                    Picture { visible: network.security; name: "Lock"; size: Metrics.iconSmall }
                }
                TapHandler { onTapped: d.openRow(network.networkIndex, network.ssid, network.security) }
            }
        }
    }
}
