import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Route "/checkPhone": sign-in with a mobile number and a code sent by SMS.
// Step one takes the number and asks the server for a code; step two takes
// the code (and, for a new account, a name) and signs in; the session then
// leaves the page. The bar at the top shows how long the code stays valid;
// when it runs out the page is back at step one. The rules live in
// CheckPhoneController; this file is the look.
Page {
    id: page
    objectName: "CheckPhonePage"
    property string route: "/checkPhone"
    // The direction of the language also when the page is shown on its own.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true
    readonly property alias signIn: controller
    readonly property bool codeStep: controller.codeStep
    // The code step has slid fully open: its controls take clicks only then,
    // so the rest of a fast double or triple click on Continue cannot land on
    // Change (which takes Continue's place) and ask for a second code.
    readonly property bool codeStepSettled: codeStep && !codeSlide.running
                                            && codeSection.height > 0
    // The application settings, made at the first press of the language
    // button and kept: this is the first page of a signed-out start, and
    // compiling and making the dialog with the page took a sixth of the time
    // to the client's first frame (by its address, so its types load then too).
    property var settingsDialog: null
    function openSettings() {
        if (!settingsDialog) {
            var type = Qt.createComponent("../../settings/ApplicationSettingsDialog.qml")
            settingsDialog = type.status === Component.Ready ? type.createObject(page, {advanced: false}) : null
            if (!settingsDialog) {
                console.warn("the settings dialog cannot be made:", type.errorString())
                return
            }
        }
        settingsDialog.open()
    }

    // The first field of the code step takes the keys as it opens: the name
    // of a new account (the boxes wait for it), else the first code box.
    onCodeStepChanged: if (codeStep) {
        if (controller.newAccount)
            nameField.forceActiveFocus()
        else
            codeBoxes.inputItem.forceActiveFocus()
    }

    background: Rectangle { color: Theme.buildingBackground }

    CheckPhoneController {
        id: controller
        objectName: "checkPhoneState"
        // The fields show what the rules kept (a dropped character disappears;
        // a cleared step empties them).
        onChanged: {
            if (mobileField.text !== mobile)
                mobileField.text = mobile
            if (codeBoxes.text !== pin)
                codeBoxes.text = pin
            if (nameField.text !== name)
                nameField.text = name
        }
    }

    // How long the current code stays valid; only while there is time left.
    Rectangle {
        id: countdownBar
        objectName: "countdownBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: controller.countdown > 0 ? Metrics.trackMedium : 0
        clip: true
        color: Theme.textColor36
        Behavior on height { NumberAnimation { duration: 500 } }
        Rectangle {
            objectName: "countdownFill"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width * Math.max(0, Math.min(1, controller.countdown / controller.countdownMax))
            color: Theme.accent
        }
    }

    // Top start corner: the language, opening the application settings.
    Button {
        id: languageButton
        objectName: "languageButton"
        anchors.top: countdownBar.bottom
        anchors.left: parent.left
        anchors.margins: Metrics.gapWide
        flat: true
        contentItem: Row {
            spacing: Metrics.spacing
            Picture {
                name: "Internet"
                size: Metrics.iconCompact
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: Loc.s.languageName
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        onClicked: page.openSettings()
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: languageButton.y + languageButton.height
        contentHeight: Math.max(height, content.implicitHeight + 2 * Metrics.pageMargin)
        clip: true

        ColumnLayout {
            id: content
            width: Math.min(parent.width - 2 * Metrics.pageMargin, Metrics.formMaxWidth)
            x: (parent.width - width) / 2
            y: Math.max(Metrics.pageMargin, (parent.height - implicitHeight) / 2 - Metrics.pageMargin)
            spacing: Metrics.gapRoomy

            // The logo with the product name and version; a double tap does nothing.
            Column {
                objectName: "logo"
                Layout.alignment: Qt.AlignHCenter
                spacing: Metrics.gapSmall
                Picture {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "Logo"
                    size: Metrics.iconHero
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Loc.s.appName
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontHeadline
                    font.bold: true
                }
                VersionWidget { anchors.horizontalCenter: parent.horizontalCenter }
                TapHandler { onDoubleTapped: {} }
            }

            Label {
                text: Loc.s.mobileNumber
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Metrics.spacing
                TextField {
                    id: mobileField
                    objectName: "mobileField"
                    Layout.fillWidth: true
                    placeholderText: Loc.s.mobileNumberHint
                    horizontalAlignment: TextInput.AlignHCenter
                    // A number reads left to right in every language.
                    LayoutMirroring.enabled: false
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                    readOnly: page.codeStep || controller.busy
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontTitle
                    onTextEdited: {
                        controller.mobile = text
                        if (text !== controller.mobile)
                            text = controller.mobile
                    }
                    // Only a whole number is sent (the controller refuses the rest).
                    Keys.onReturnPressed: controller.checkAuth()
                    Keys.onEnterPressed: controller.checkAuth()
                }
                ShellButton {
                    id: continueButton
                    objectName: "continueButton"
                    visible: controller.mobileComplete && !page.codeStep
                    enabled: !controller.busy
                    buttonStyle: Theme.accentButtonStyle
                    text: Loc.s["continue"]
                    onClicked: controller.checkAuth()
                    BusyIndicator {
                        objectName: "continueProgress"
                        anchors.centerIn: parent
                        width: Metrics.swatch
                        height: Metrics.swatch
                        visible: controller.busy
                        running: visible
                    }
                }
                Button {
                    objectName: "changeButton"
                    visible: controller.mobileComplete && page.codeStep
                    enabled: page.codeStepSettled
                    flat: true
                    text: Loc.s.change
                    onClicked: controller.backToCheckAuth()
                }
            }

            // The code step: slides open and closed.
            Item {
                id: codeSection
                objectName: "codeSection"
                Layout.fillWidth: true
                Layout.preferredHeight: page.codeStep ? codeColumn.implicitHeight : 0
                clip: true
                // Shown as the step opens, so its first field can take the focus.
                visible: page.codeStep || Layout.preferredHeight > 0
                Behavior on Layout.preferredHeight { NumberAnimation { id: codeSlide; duration: 500 } }

                ColumnLayout {
                    id: codeColumn
                    objectName: "codeColumn"
                    width: parent.width
                    spacing: Metrics.gapWide

                    TextField {
                        id: nameField
                        objectName: "nameField"
                        Layout.fillWidth: true
                        visible: controller.newAccount
                        placeholderText: Loc.s.fullName
                        enabled: !controller.busy
                        color: Theme.textColor
                        onTextEdited: controller.name = text
                    }
                    Label {
                        objectName: "enterCodeText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: Loc.s.enterSmsCode
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Label {
                        objectName: "emailText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        visible: !controller.newAccount && controller.maskedEmail.length > 0
                        text: Loc.s.codeAlsoSentToEmail.arg(controller.maskedEmail)
                        color: Theme.muted
                        font.pixelSize: Metrics.fontCaption
                    }
                    CodeBoxes {
                        id: codeBoxes
                        objectName: "codeBoxes"
                        Layout.alignment: Qt.AlignHCenter
                        enabled: controller.pinEnabled
                        onTextChanged: if (controller.pin !== text) controller.pin = text
                    }
                    BusyIndicator {
                        objectName: "codeProgress"
                        Layout.alignment: Qt.AlignHCenter
                        running: opacity > 0
                        opacity: controller.pin.length === 5 && controller.busy ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 500 } }
                    }
                }
            }
        }
    }
}
