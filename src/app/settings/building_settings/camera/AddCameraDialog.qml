import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Registers a camera device of the building: type, name, IP address, port,
// user name and password, checked when save is pressed. The password field
// drops characters outside its set as they are typed and never shows the
// password again after saving. On "ok" the building's cameras are the
// server's list and the dialog closes; otherwise it stays filled.
//   Component { id: add; AddCameraDialog {} }
//   DialogHost.show(add, anItem, {cameras: aCameraTabModel})
BaseDialogStructure {
    id: d
    property CameraTabModel cameras
    property int typeId: 0
    property bool busy: false
    property bool showErrors: false

    objectName: "addCameraDialog"
    title: Loc.s.cameraAddDevice
    sizeRow: DialogSizes.CameraAdd

    Connections {
        target: d.cameras
        function onFinished(kind, result) {
            if (kind !== "camera")
                return
            d.busy = false
            if (result === "saved")
                d.close()
        }
    }

    function errorOf(field, text) {
        return showErrors && cameras ? cameras.fieldError(field, text) : ""
    }
    function save() {
        showErrors = true
        if (busy || !cameras)
            return
        const fields = [["type", String(typeId)], ["name", nameField.text], ["ip", ipField.text],
                        ["port", portField.text], ["username", userField.text], ["password", passwordField.text]]
        for (let i = 0; i < fields.length; ++i)
            if (cameras.fieldError(fields[i][0], fields[i][1]).length > 0)
                return
        busy = true
        cameras.addCamera(typeId, nameField.text, ipField.text, portField.text, userField.text, passwordField.text)
    }

    component FieldError: Label {
        property string key
        visible: key.length > 0
        text: key.length > 0 ? Loc.s[key] : ""
        color: Theme.danger
        font.pixelSize: Metrics.fontSmall
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        contentHeight: form.implicitHeight
        clip: true
        ColumnLayout {
            id: form
            width: parent.width
            spacing: Metrics.gapSmall
            ComboBox {
                id: types
                objectName: "cameraTypeChoice"
                Layout.fillWidth: true
                model: d.cameras ? d.cameras.types : null
                textRole: "name"
                currentIndex: -1
                displayText: currentIndex < 0 ? Loc.s.cameraType : currentText
                onActivated: (index) => d.typeId = d.cameras.types.value(index, "typeId")
                delegate: ItemDelegate {
                    id: typeRow
                    required property string name
                    required property string picture
                    width: ListView.view ? ListView.view.width : 0
                    contentItem: Row {
                        spacing: Metrics.gap
                        Picture { name: typeRow.picture; size: Metrics.iconButton; color: Theme.textColor }
                        Label { text: typeRow.name; color: Theme.textColor; font.pixelSize: Metrics.fontTitle }
                    }
                }
            }
            FieldError { key: d.errorOf("type", String(d.typeId)) }
            TextField {
                id: nameField
                objectName: "cameraNameField"
                Layout.fillWidth: true
                placeholderText: Loc.s.cameraName
            }
            FieldError { key: d.errorOf("name", nameField.text) }
            TextField {
                id: ipField
                objectName: "cameraIpField"
                Layout.fillWidth: true
                placeholderText: Loc.s.cameraIp
                inputMethodHints: Qt.ImhPreferNumbers
                LayoutMirroring.enabled: false
            }
            FieldError { objectName: "cameraIpError"; key: d.errorOf("ip", ipField.text) }
            TextField {
                id: portField
                objectName: "cameraPortField"
                Layout.fillWidth: true
                placeholderText: Loc.s.cameraPort
                inputMethodHints: Qt.ImhDigitsOnly
                LayoutMirroring.enabled: false
            }
            FieldError { objectName: "cameraPortError"; key: d.errorOf("port", portField.text) }
            TextField {
                id: userField
                objectName: "cameraUserField"
                Layout.fillWidth: true
                placeholderText: Loc.s.cameraUsername
                LayoutMirroring.enabled: false
            }
            FieldError { key: d.errorOf("username", userField.text) }
            TextField {
                id: passwordField
                objectName: "cameraPasswordField"
                Layout.fillWidth: true
                placeholderText: Loc.s.cameraPassword
                echoMode: TextInput.Password
                passwordCharacter: "\u2022"
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                LayoutMirroring.enabled: false
                onTextEdited: {
                    const kept = d.cameras ? d.cameras.filterPassword(text) : text
                    if (kept !== text)
                        text = kept
                }
            }
            FieldError { key: d.errorOf("password", passwordField.text) }
            DialogStyledButton {
                objectName: "cameraSave"
                Layout.alignment: Qt.AlignHCenter
                visible: !d.busy
                text: Loc.s.cameraSaveDevice
                onClicked: d.save()
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: d.busy
                running: d.busy
            }
        }
    }
}
