import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// Which fire detector's alarm: one press on a detector saves and closes.
//   DialogHost.show(fireDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "fireDetectorConditionDialog"
    title: Loc.s.condFireTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    FireDetectorConditionEditor { id: editor }

    ConditionEmptyState {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        visible: editor.empty
    }

    ListView {
        objectName: "fireDetectors"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        visible: !editor.empty
        clip: true
        spacing: Metrics.gapCompact
        boundsBehavior: Flickable.StopAtBounds
        model: editor.detectors
        ScrollBar.vertical: ScrollBar {}
        delegate: DialogStyledButton {
            id: entry
            required property string key
            required property string label
            objectName: "fireDetector_" + key
            width: ListView.view.width
            text: entry.label
            onClicked: {
                editor.choose(Number(entry.key))
                d.answer(d.saved, editor.result())
            }
        }
    }
}
