import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A text message a program sends through the building's GSM module: the
// text (right to left, any length, may be empty) and the user it goes to
// (the owner at first, never a guest). Done closes, then saved(json).
//   Component { id: sms; SmsThenDialog { onSaved: json => ... } }
//   DialogHost.show(sms, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "smsThenDialog"
    title: Loc.s.programActionSms
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }

    Component {
        id: userPicker
        PickerDialog {
            title: Loc.s.actionSelectUser
            onSelected: (key, row) => editor.chooseUser(Number(key))
        }
    }

    leftBar: [
        ThenBarButton {
            objectName: "smsThenDone"
            tip: Loc.s.programDone
            onClicked: d.answer(d.saved, editor.json)
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        TextField {
            id: message
            objectName: "smsThenMessage"
            Layout.fillWidth: true
            text: editor.message
            font.pixelSize: Metrics.fontTitle
            horizontalAlignment: TextInput.AlignRight
            LayoutMirroring.enabled: false
            onTextEdited: editor.setMessage(text)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapCompact
            Label {
                text: Loc.s.actionSendTo
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            DialogStyledButton {
                objectName: "smsThenUser"
                Layout.fillWidth: true
                text: editor.userName
                onClicked: DialogHost.show(userPicker, d.contentItemArea, {model: editor.users})
            }
        }
    }
}
