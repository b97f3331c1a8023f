import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The scene a program runs: one button per scene of the building; a press
// takes it, closes, then saved(json) with the record.
//   Component { id: scene; ScenarioThenDialog { onSaved: json => ... } }
//   DialogHost.show(scene, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "scenarioThenDialog"
    title: Loc.s.programActionScenario
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }

    ListView {
        objectName: "scenarioThenList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        spacing: Metrics.gap
        boundsBehavior: Flickable.StopAtBounds
        model: editor.scenes
        ScrollBar.vertical: ScrollBar {}
        delegate: DialogStyledButton {
            id: row
            required property int index
            required property string key
            required property string label
            objectName: "scenarioThenRow" + index
            width: ListView.view.width
            height: Metrics.listRow
            buttonStyle: Theme.simpleButtonStyle
            text: label
            onClicked: {
                editor.chooseScene(row.key)
                d.answer(d.saved, editor.json)
            }
        }
    }
}
