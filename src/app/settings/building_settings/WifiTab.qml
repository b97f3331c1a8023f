import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The main board's Wi-Fi as a tab of the building settings: the default
// network (with its editor), the module's name and the joined network, and
// the networks the board sees. A frame places the page and puts `leftBar`
// in its side bar; `reopen()` asks the board afresh (choosing the tab again).
//   WifiTab { buildingId: 1 }
Item {
    id: tab
    property int buildingId: 0
    readonly property string title: Loc.s.boardWifiTitle
    readonly property alias wifi: wifiModel
    property list<Item> leftBar: [
        Row {
            spacing: 0
            ToolButton {
                objectName: "wifiHelpButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.help }
                onClicked: HelpPages.showHelp("wifiTab", function(entries) {
                    help.entries = entries
                    help.open()
                })
            }
            ToolButton {
                objectName: "wifiRefreshButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                HoverTip { text: Loc.s.boardWifiRefresh }
                contentItem: Item {
                    Picture {
                        id: refreshPicture
                        anchors.centerIn: parent
                        name: "Autorenew"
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
                    wifiModel.refresh()
                }
            }
            ToolButton {
                objectName: "wifiDisconnectButton"
                visible: wifiModel.canDisconnect
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                HoverTip { text: Loc.s.boardWifiDisconnect }
                contentItem: Picture { name: "WifiDisabled"; size: Metrics.iconMedium }
                onClicked: DialogHost.show(disconnectQuestion, tab, {text: Loc.s.boardWifiDisconnectQuestion})
            }
        }
    ]

    function reopen() { wifiModel.reopen() }

    WifiTabModel {
        id: wifiModel
        buildingId: tab.buildingId
    }
    HelpDialog {
        id: help
        tag: "wifiTab"
    }
    Component {
        id: disconnectQuestion
        ConfirmationDialog {
            onResult: ok => {
                if (ok)
                    wifiModel.disconnectBoard()
            }
        }
    }
    Component {
        id: manualDialog
        ManualConnectionDialog {}
    }
    Component {
        id: defaultInfo
        DetailsDialog {}
    }
    Component {
        id: passwordDialog
        RenameDialog {
            property int row: -1
            title: Loc.s.boardWifiEnterPassword
            minLength: 8
            secret: true
            textDirection: Qt.LeftToRight
            onResult: text => wifiModel.connectTo(row, text)
        }
    }
    Component {
        id: openQuestion
        ConfirmationDialog {
            property int row: -1
            onResult: ok => {
                if (ok)
                    wifiModel.connectTo(row, "")
            }
        }
    }
    function openRow(row, ssid, secure) {
        if (secure)
            return DialogHost.show(passwordDialog, tab, {row: row, text: ""})
        return DialogHost.show(openQuestion, tab, {row: row,
                                                   text: Loc.s.boardWifiJoinOpenBefore + ssid + Loc.s.boardWifiJoinOpenAfter})
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap

        Rectangle {
            objectName: "wifiDefaultCard"
            Layout.fillWidth: true
            implicitHeight: defaultColumn.implicitHeight + 2 * Metrics.gap
            radius: Metrics.radius
            color: Theme.flowMenuColor
            ColumnLayout {
                id: defaultColumn
                anchors.fill: parent
                anchors.margins: Metrics.gap
                RowLayout {
                    Label {
                        text: Loc.s.boardWifiDefaultNetwork
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        Layout.fillWidth: true
                    }
                    ToolButton {
                        objectName: "wifiDefaultInfoButton"
                        Layout.preferredWidth: Metrics.dialogButton
                        Layout.preferredHeight: Metrics.dialogButton
                        contentItem: Picture { name: "Question"; size: Metrics.iconSmall }
                        onClicked: DialogHost.show(defaultInfo, tab, {title: Loc.s.boardWifiDefaultNetwork,
                                                                      text: Loc.s.boardWifiDefaultNetworkInfo})
                    }
                }
                RowLayout {
                    Picture {
                        name: "Wifi"
                        size: Metrics.iconSmall
                        color: Theme.textColor
                        Layout.preferredWidth: Metrics.iconSmall
                        Layout.preferredHeight: Metrics.iconSmall
                    }
                    Label {
                        objectName: "wifiDefaultSsid"
                        text: wifiModel.ssid
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                    ToolButton {
                        objectName: "wifiEditButton"
                        enabled: wifiModel.hasBoard
                        Layout.preferredWidth: Metrics.dialogButton
                        Layout.preferredHeight: Metrics.dialogButton
                        HoverTip { text: Loc.s.boardWifiEdit }
                        contentItem: Picture { name: "Pencil"; size: Metrics.iconSmall }
                        onClicked: DialogHost.show(manualDialog, tab, {buildingId: tab.buildingId,
                                                                       boardId: wifiModel.mainBoardId,
                                                                       ssid: wifiModel.ssid,
                                                                       password: wifiModel.storedPassword})
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: stateRow.implicitHeight + 2 * Metrics.gap
            radius: Metrics.radius
            color: Theme.flowMenuColor
            RowLayout {
                id: stateRow
                anchors.fill: parent
                anchors.margins: Metrics.gap
                Item {
                    Layout.fillWidth: true
                    implicitHeight: macRow.implicitHeight
                    Row {
                        id: macRow
                        anchors.centerIn: parent
                        spacing: Metrics.gapSmall
                        Picture { name: "Internet"; size: Metrics.iconSmall; color: Theme.textColor }
                        Label {
                            objectName: "wifiMac"
                            text: wifiModel.answered ? wifiModel.mac : Loc.s.boardWifiName
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontBody
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: joinedRow.implicitHeight
                    Row {
                        id: joinedRow
                        anchors.centerIn: parent
                        spacing: Metrics.gapSmall
                        Picture { name: wifiModel.connected ? "Wifi" : "WifiDisabled"; size: Metrics.iconSmall; color: Theme.textColor }
                        Label {
                            objectName: "wifiJoined"
                            text: wifiModel.answered ? wifiModel.joinedNetwork : Loc.s.boardWifiNotConnected
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontBody
                        }
                    }
                }
            }
        }

        Label {
            text: wifiModel.hasBoard ? Loc.s.boardWifiNetworksList : Loc.s.boardWifiNoBoard
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }

        ListView {
            id: list
            objectName: "wifiNetworkList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapThin
            model: wifiModel.rows
            delegate: DialogStyledButton {
                id: row
                required property int index
                required property string key
                required property string ssid
                required property bool secure
                required property int bars
                objectName: "wifiRow_" + row.ssid
                width: list.width
                height: Metrics.listRow
                buttonStyle: Theme.simpleButtonStyle
                contentItem: RowLayout {
                    spacing: Metrics.gap
                    WifiSignalBars {
                        objectName: "wifiBars_" + row.ssid
                        level: row.bars
                        Layout.preferredWidth: Metrics.iconSmall
                        Layout.preferredHeight: Metrics.iconSmall
                    }
                    Label {
                        text: row.ssid
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                    Picture {
                        visible: row.secure
                        name: "Lock"
                        size: Metrics.iconSmall
                        color: Theme.textColor
                        Layout.preferredWidth: Metrics.iconSmall
                        Layout.preferredHeight: Metrics.iconSmall
                    }
                }
                onClicked: tab.openRow(row.index, row.ssid, row.secure)
            }
        }
    }
}
