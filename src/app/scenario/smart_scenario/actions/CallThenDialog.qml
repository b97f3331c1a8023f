import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A phone call a program places through the building's GSM module: the
// user to call (the owner at first, never a guest) and the module it goes
// out through. The board takes no module for a call, so the first module is
// shown and not offered as a choice. Done closes, then saved(json).
//   Component { id: call; CallThenDialog { onSaved: json => ... } }
//   DialogHost.show(call, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "callThenDialog"
    title: Loc.s.programActionCall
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
            objectName: "callThenDone"
            tip: Loc.s.programDone
            onClicked: d.answer(d.saved, editor.json)
        }
    ]

    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        columns: 2
        rowSpacing: Metrics.gapCompact
        columnSpacing: Metrics.gapCompact
        Label {
            text: Loc.s.actionContactWith
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        DialogStyledButton {
            objectName: "callThenUser"
            Layout.fillWidth: true
            text: editor.userName
            onClicked: DialogHost.show(userPicker, d.contentItemArea, {model: editor.users})
        }
        Label {
            text: Loc.s.actionWithSim
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Label {
            objectName: "callThenSim"
            Layout.fillWidth: true
            text: editor.simName
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            elide: Text.ElideRight
        }
    }
}
