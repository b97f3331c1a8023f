import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// One line of text: names, passwords, codes.
//   Component {
//       id: rename
//       RenameDialog { title: Loc.s.enterItemName; minLength: 0; pattern: ""; onResult: text => ... }
//   }
//   DialogHost.show(rename, anItem, {text: current})
// The confirm button ("تایید" in every language) is enabled while the text has
// at least minLength characters. With a pattern the text must contain a match
// (a search, case-insensitive), else a snackbar says so and the dialog stays.
// The text is handed on as entered (not trimmed). Enter does nothing unless
// `enterConfirms` (then it confirms); the close button answers nothing. A
// `secret` (a password, a PIN) is masked, with an eye in the header that shows it until pressed again (off at every
// opening), and is kept from the input method's memory.
BaseDialogStructure {
    id: d
    property string text
    property int minLength: 0
    property string pattern: ""
    property bool secret: false
    property bool enterConfirms: false
    // The reading direction of the language unless the text has its own (an
    // address, a number: left to right).
    property int textDirection: Loc.isRtl ? Qt.RightToLeft : Qt.LeftToRight
    readonly property alias nameController: field.text
    readonly property bool canConfirm: DialogRules.renameCanConfirm(field.text, minLength)
    signal result(string text)

    function confirm() {
        if (!canConfirm)
            return
        if (!DialogRules.renameAccepts(field.text, pattern)) {
            Snackbars.show(Loc.s.inputErrorTitle, Loc.s.inputNotValid)
            return
        }
        var entered = field.text
        close()
        result(entered)
    }

    objectName: "renameDialog"
    portraitSize: DialogRules.renameSize(windowSize)
    landscapeSize: DialogRules.renameSize(windowSize)
    onOpened: field.forceActiveFocus()

    leftBar: [
        DialogStyledButton {
            objectName: "renameConfirm"
            text: Loc.s.renameConfirm
            enabled: d.canConfirm
            onClicked: d.confirm()
        },
        RevealToggle {
            id: reveal
            objectName: "renameReveal"
            visible: d.secret
        }
    ]

    ReadingField {
        id: field
        objectName: "renameField"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        Component.onCompleted: text = d.text
        font.pixelSize: Metrics.fontHeadline
        color: Theme.textColor
        echoMode: d.secret && !reveal.checked ? TextInput.Password : TextInput.Normal
        passwordCharacter: "\u2022"
        inputMethodHints: d.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                   : Qt.ImhNone
        // The style's paddings (made for a one-line field of body text) leave
        // a headline line no room in this short frame: centred without them.
        topPadding: 0
        bottomPadding: 0
        leftPadding: Metrics.spacing
        rightPadding: Metrics.spacing
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: d.textDirection === Qt.RightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
        background: Rectangle {
            radius: Metrics.radius
            color: Theme.divider
            border.width: 1
            border.color: Theme.textColor36
        }
        // Enter delivers nothing unless asked to: only the confirm button does.
        Keys.onReturnPressed: function(event) {
            event.accepted = true
            if (d.enterConfirms)
                d.confirm()
        }
        Keys.onEnterPressed: function(event) {
            event.accepted = true
            if (d.enterConfirms)
                d.confirm()
        }
    }
}
