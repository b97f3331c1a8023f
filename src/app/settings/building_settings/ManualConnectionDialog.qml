import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The default network of a board's Wi-Fi module: name, password and
// security, sent to the board (and to the building's main board when
// withMainBoard). The confirm button waits up to 2 s for the board's
// acceptance; it closes the dialog with "done successfully". A password
// filled in on opening stays hidden until the field has been emptied.
//   Component { id: manual; ManualConnectionDialog {} }
//   DialogHost.show(manual, anItem, {buildingId: 1, boardId: 11, ssid: "", password: ""})
//   DialogHost.show(manual, anItem, {foundUid: uid, foundQrCode: code})  // a board found on the network
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int boardId: 0
    property bool withMainBoard: false
    property string foundUid: ""
    property string foundQrCode: ""
    property string ssid: ""
    property string password: ""
    readonly property alias connection: conn

    objectName: "manualConnectionDialog"
    title: Loc.s.boardWifiDefaultNetwork
    sizeRow: DialogSizes.ManualConnection

    ManualConnectionModel {
        id: conn
        buildingId: d.buildingId
        boardId: d.boardId
        withMainBoard: d.withMainBoard
        foundUid: d.foundUid
        foundQrCode: d.foundQrCode
        ssid: d.ssid
        password: d.password
        onSucceeded: {
            d.close()
            Snackbars.show("", Loc.s.doneSuccessfully)
        }
    }
    Component.onCompleted: {
        ssidField.text = conn.ssid
        passwordField.text = conn.password
    }

    readonly property bool canContinue: conn.canContinue(ssidField.text, passwordField.text)

    Component {
        id: noPasswordQuestion
        ConfirmationDialog {
            onResult: ok => {
                if (ok)
                    conn.connectToWifi(ssidField.text, passwordField.text)
            }
        }
    }
    function confirm() {
        if (!d.canContinue || conn.waiting)
            return
        if (conn.asksNoPassword(passwordField.text))
            DialogHost.show(noPasswordQuestion, d.contentItemArea,
                            {text: Loc.s.boardWifiJoinOpenBefore + ssidField.text + Loc.s.boardWifiNoPasswordAfter})
        else
            conn.connectToWifi(ssidField.text, passwordField.text)
    }

    leftBar: [
        DialogStyledButton {
            objectName: "manualConfirmButton"
            visible: !conn.waiting
            enabled: d.canContinue
            text: Loc.s.boardWifiConfirm
            onClicked: d.confirm()
        },
        BusyIndicator {
            objectName: "manualWaiting"
            visible: conn.waiting
            running: conn.waiting
            width: Metrics.busyRing
            height: Metrics.busyRing
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gapSmall
        RowLayout {
            visible: !conn.useMainSettings
            Layout.fillWidth: true
            spacing: Metrics.gap
            Picture {
                name: "Wifi"
                size: Metrics.iconMedium
                color: Theme.textColor
                Layout.preferredWidth: Metrics.iconMedium
                Layout.preferredHeight: Metrics.iconMedium
            }
            TextField {
                id: ssidField
                objectName: "manualSsidField"
                Layout.fillWidth: true
                placeholderText: Loc.s.boardWifiSsid
                horizontalAlignment: TextInput.AlignLeft
                LayoutMirroring.enabled: false
                font.pixelSize: Metrics.fontTitle
                font.family: "Tahoma"
                color: Theme.textColor
                background: Item {}
            }
        }
        RowLayout {
            visible: conn.showsPassword
            Layout.fillWidth: true
            spacing: Metrics.gap
            ToolButton {
                objectName: "manualEyeButton"
                Layout.preferredWidth: Metrics.dialogButton
                Layout.preferredHeight: Metrics.dialogButton
                contentItem: Item {
                    Picture {
                        anchors.centerIn: parent
                        name: conn.obscured ? "Eye" : "Invisible"
                        size: Metrics.iconMedium
                        color: Theme.textColor
                    }
                }
                onClicked: conn.toggleReveal()
            }
            TextField {
                id: passwordField
                objectName: "manualPasswordField"
                Layout.fillWidth: true
                placeholderText: Loc.s.boardWifiPassword
                echoMode: conn.obscured ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhHiddenText
                horizontalAlignment: TextInput.AlignLeft
                LayoutMirroring.enabled: false
                font.pixelSize: Metrics.fontTitle
                font.family: "Tahoma"
                color: Theme.textColor
                background: Item {}
                onTextEdited: conn.passwordEdited(text)
            }
        }
        RowLayout {
            visible: !conn.useMainSettings
            Layout.fillWidth: true
            spacing: Metrics.gap
            Picture {
                name: "Lock"
                size: Metrics.iconMedium
                color: Theme.textColor
                Layout.preferredWidth: Metrics.iconMedium
                Layout.preferredHeight: Metrics.iconMedium
            }
            ComboBox {
                id: securityBox
                objectName: "manualSecurityBox"
                Layout.fillWidth: true
                model: conn.securityLabels
                currentIndex: conn.security
                onActivated: index => conn.security = index
            }
        }
        CheckBox {
            objectName: "manualMainSettingsBox"
            visible: conn.offersMainSettings
            text: Loc.s.boardWifiUseMainSettings
            checked: conn.useMainSettings
            onToggled: conn.useMainSettings = checked
        }
        Item { Layout.fillHeight: true }
    }
}
