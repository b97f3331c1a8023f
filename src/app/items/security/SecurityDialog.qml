import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The alarm panel: its state, arming and disarming, and its tabs by role
// (zones always; settings and key fobs for the building's administrator and
// employees; users for the administrator; only the zones while armed). It
// follows the panel's reports. A tap outside does not close it; closing it
// after a change of users reopens the building page. A recovery code sent
// from the settings closes it and answers verificationSent() (its opener
// opens the recovery, which outlives this dialog).
//   Component { id: panel; SecurityDialog { buildingId: 1 } }
//   DialogHost.show(panel, anItem, {securityId: 119})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0
    readonly property alias panel: panelModel
    // A recovery code was sent for the panel (the dialog has closed).
    signal verificationSent(int securityId)

    objectName: "securityDialog"
    title: " "
    closePolicy: Popup.CloseOnEscape
    sizeRow: DialogSizes.Security
    onClosed: panelModel.closed()
    Component.onCompleted: panelModel.open()

    rightBar: [
        Label {
            objectName: "securityState"
            text: panelModel.status === 1 ? Loc.s.alarmActivated : Loc.s.alarmDeactivated
            color: panelModel.status === 1 ? Theme.danger : Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
    ]
    leftBar: [
        ToolButton {
            objectName: "securityLogButton"
            icon.source: Pictures.source("Log")
            icon.color: Theme.textColor
            onClicked: DialogHost.show(logDialog, d.contentItemArea)
        },
        ToolButton {
            objectName: "securityHelpButton"
            icon.source: Pictures.source("Question")
            icon.color: Theme.textColor
            onClicked: HelpPages.showHelp("security", function(entries) {
                DialogHost.show(helpDialog, d.contentItemArea, {entries: entries})
            })
        }
    ]

    SecurityPanel {
        id: panelModel
        buildingId: d.buildingId
        securityId: d.securityId
    }

    // The dialogs opened over this one; the tabs' rows hand over what they are for.
    Component {
        id: logDialog
        SecurityLogDialog { buildingId: d.buildingId; securityId: d.securityId }
    }
    Component {
        id: helpDialog
        HelpDialog { tag: "security" }
    }
    Component {
        id: delayPicker
        PickerDialog {
            title: Loc.s.alarmActiveAfter
            onSelected: seconds => panelModel.setDelay(Number(seconds))
        }
    }
    Component {
        id: durationPicker
        PickerDialog {
            title: Loc.s.alarmDisableAfter
            onSelected: minutes => panelModel.setDuration(Number(minutes))
        }
    }
    Component {
        id: remoteAddDialog
        SecurityRemoteAddDialog { buildingId: d.buildingId; securityId: d.securityId }
    }
    Component {
        id: removeRemoteQuestion
        ConfirmationDialog {
            property int code
            text: Loc.s.alarmRemoveRemote
            onResult: ok => { if (ok) panelModel.removeRemote(code) }
        }
    }
    Component {
        id: recipientPicker
        PickerDialog {
            title: Loc.s.alarmSelectRecipient
            onSelected: userId => panelModel.setAdmin(Number(userId))
        }
    }
    // A user picked is added with the password typed on the pad, which opens
    // over this dialog as the picker closes.
    Component {
        id: userPicker
        PickerDialog {
            title: Loc.s.alarmSelectUser
            onSelected: userId => DialogHost.show(newUserPad, d.contentItemArea, {userId: Number(userId)})
        }
    }
    Component {
        id: newUserPad
        CodePadDialog {
            property int userId
            length: 4
            masked: true
            prompt: Loc.s.alarmNewUserPassword
            onResult: code => panelModel.addUser(userId, code)
        }
    }
    Component {
        id: deleteUserQuestion
        ConfirmationDialog {
            property int userId
            text: Loc.s.alarmDeleteUser
            onResult: ok => { if (ok) panelModel.deleteUser(userId) }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.spacing
            DialogStyledButton {
                objectName: "securityActivate"
                Layout.fillWidth: true
                text: Loc.s.alarmActivation
                icon.source: Pictures.source("GreenShield")
                onClicked: panelModel.activate(1)
            }
            DialogStyledButton {
                objectName: "securityDeactivate"
                Layout.fillWidth: true
                text: Loc.s.alarmDeactivation
                icon.source: Pictures.source("RedShield")
                onClicked: panelModel.activate(0)
            }
        }

        PageSwiper {
            id: tabs
            objectName: "securityTabs"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: panelModel.pages
            delegate: Loader {
                required property string modelData
                objectName: "securityTab_" + modelData
                width: ListView.view.width
                height: ListView.view.height
                active: true
                sourceComponent: modelData === "zones" ? zonesTab
                               : modelData === "settings" ? settingsTab
                               : modelData === "remotes" ? remotesTab : usersTab
            }
        }
        PageIndicator {
            Layout.alignment: Qt.AlignHCenter
            count: tabs.count
            currentIndex: tabs.currentIndex
            interactive: true
            onCurrentIndexChanged: tabs.currentIndex = currentIndex
        }
    }

    // ----- Zones -----
    Component {
        id: zonesTab
        ColumnLayout {
            spacing: Metrics.spacing
            Label {
                text: Loc.s.alarmZones
                color: Theme.textColor
                font.pixelSize: Metrics.fontLarge
                Layout.alignment: Qt.AlignHCenter
            }
            ListView {
                objectName: "securityZones"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Metrics.gap
                model: panelModel.zones
                delegate: ItemDelegate {
                    id: row
                    required property int zoneId
                    required property string name
                    required property bool zoneOn
                    required property bool fault
                    required property int index
                    objectName: "securityZone" + index
                    width: ListView.view.width
                    height: Metrics.listRow
                    enabled: panelModel.zonesEnabled
                    onClicked: panelModel.toggleZone(zoneId)
                    contentItem: RowLayout {
                        spacing: Metrics.spacing
                        Switch {
                            objectName: "securityZoneSwitch" + row.index
                            checked: row.zoneOn
                            enabled: panelModel.zonesEnabled
                            // The switch shows the board's state; a tap asks for the other one.
                            onToggled: { checked = Qt.binding(function() { return row.zoneOn }); panelModel.toggleZone(row.zoneId) }
                        }
                        Label {
                            text: row.name
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontTitle
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Picture {
                            objectName: "securityZoneFault" + row.index
                            visible: row.fault
                            name: "Warning"
                            size: Metrics.iconBox
                            color: Theme.danger
                        }
                    }
                }
            }
        }
    }

    // ----- Settings -----
    Component {
        id: settingsTab
        Flickable {
            contentHeight: settingsColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: settingsColumn
                width: parent.width
                spacing: Metrics.spacing
                Label {
                    text: Loc.s.alarmSettings
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                    Layout.alignment: Qt.AlignHCenter
                }
                DialogStyledButton {
                    objectName: "securityDelay"
                    Layout.fillWidth: true
                    icon.source: Pictures.source("Clock")
                    text: panelModel.delayText
                    onClicked: DialogHost.show(delayPicker, d.contentItemArea, {model: panelModel.delayChoices})
                }
                DialogStyledButton {
                    objectName: "securityDuration"
                    Layout.fillWidth: true
                    icon.source: Pictures.source("AlarmOff")
                    text: panelModel.durationText
                    onClicked: DialogHost.show(durationPicker, d.contentItemArea, {model: panelModel.durationChoices})
                }
                DialogStyledButton {
                    objectName: "securitySettingsChangePassword"
                    Layout.fillWidth: true
                    icon.source: Pictures.source("Lock")
                    text: Loc.s.alarmChangePassword
                    onClicked: settingsAccess.requestVerification(d.securityId)
                }
                SecurityAccess {
                    id: settingsAccess
                    buildingId: d.buildingId
                    onVerificationSent: function(securityId) {
                        d.close()
                        d.verificationSent(securityId)
                    }
                }
            }
        }
    }

    // ----- Key fobs -----
    Component {
        id: remotesTab
        ColumnLayout {
            spacing: Metrics.spacing
            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    id: refresh
                    objectName: "securityRemotesRefresh"
                    icon.source: Pictures.source("Reload")
                    icon.color: Theme.textColor
                    RotationAnimation on rotation { id: spin; running: false; from: 0; to: 360; duration: 1500 }
                    onClicked: { spin.restart(); panelModel.refreshRemotes() }
                }
                Label {
                    text: Loc.s.alarmRemotes
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                }
                DialogStyledButton {
                    objectName: "securityRemotesAdd"
                    text: Loc.s.alarmAdd
                    onClicked: DialogHost.show(remoteAddDialog, d.contentItemArea)
                }
            }
            ListView {
                objectName: "securityRemotes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Metrics.gap
                model: panelModel.remotes
                delegate: RowLayout {
                    id: fob
                    required property int code
                    required property string name
                    required property int index
                    width: ListView.view.width
                    height: width / 5
                    ToolButton {
                        objectName: "securityRemoteDelete" + fob.index
                        icon.source: Pictures.source("Delete")
                        icon.color: Theme.danger
                        onClicked: DialogHost.show(removeRemoteQuestion, d.contentItemArea, {code: fob.code})
                    }
                    Label {
                        text: fob.name
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontTitle
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // ----- Users -----
    Component {
        id: usersTab
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                running: panelModel.busy
                visible: panelModel.busy
            }
            ColumnLayout {
                anchors.fill: parent
                visible: !panelModel.busy
                spacing: Metrics.spacing
                Label {
                    text: Loc.s.alarmUsers
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                    Layout.alignment: Qt.AlignHCenter
                }
                RowLayout {
                    Layout.fillWidth: true
                    DialogStyledButton {
                        objectName: "securitySelectRecipient"
                        text: Loc.s.alarmSelectRecipient
                        onClicked: DialogHost.show(recipientPicker, d.contentItemArea, {model: panelModel.recipients})
                    }
                    Item { Layout.fillWidth: true }
                    DialogStyledButton {
                        objectName: "securityUsersAdd"
                        visible: panelModel.addableUsers.count > 0
                        text: "+ " + Loc.s.alarmAdd
                        onClicked: DialogHost.show(userPicker, d.contentItemArea, {model: panelModel.addableUsers})
                    }
                }
                ListView {
                    objectName: "securityUsers"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: Metrics.gap
                    model: panelModel.users
                    delegate: RowLayout {
                        id: member
                        required property int userId
                        required property string name
                        required property string mobile
                        required property bool recipient
                        required property int index
                        width: ListView.view.width
                        height: width / 6
                        Picture {
                            visible: member.recipient
                            name: "Call"
                            size: Metrics.iconBox
                            color: Theme.textColor
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: member.name; color: Theme.textColor; font.pixelSize: Metrics.fontBody }
                            Label { text: member.mobile; color: Theme.muted; font.pixelSize: Metrics.fontCaption }
                        }
                        ToolButton {
                            objectName: "securityUserDelete" + member.index
                            visible: !member.recipient
                            icon.source: Pictures.source("Delete")
                            icon.color: Theme.danger
                            onClicked: DialogHost.show(deleteUserQuestion, d.contentItemArea, {userId: member.userId})
                        }
                    }
                }
            }
        }
    }
}
