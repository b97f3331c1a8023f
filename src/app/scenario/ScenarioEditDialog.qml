import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// What can be done with one stored scene: edit it (the stored scene is read
// from the main board, then the building page opens on it in recording mode;
// the dialog stays while the file arrives) or delete it (deleteAsked, after
// the dialog has closed: the opener asks for confirmation).
//   Component { id: editDialog; ScenarioEditDialog { onDeleteAsked: id => ... } }
//   DialogHost.show(editDialog, anItem, {scenes: aSceneList, sceneId: "41234", sceneName: "Evening"})
BaseDialogStructure {
    id: d
    property SceneList scenes: null
    property string sceneId
    property string sceneName
    signal deleteAsked(string sceneId)

    objectName: "scenarioEditDialog"
    title: sceneName
    closeButton: false
    // As small as a yes/no question.
    portraitSize: DialogRules.confirmationSize(windowSize)
    landscapeSize: portraitSize

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        DialogStyledButton {
            id: editButton
            objectName: "sceneEditButton"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            text: Loc.s.sceneEdit
            onClicked: {
                if (d.scenes)
                    d.scenes.edit(d.sceneId)
            }
            Picture {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: Metrics.gap
                name: "Pencil"
                size: Metrics.iconBox
                color: Theme.textColor
            }
        }
        DialogStyledButton {
            objectName: "sceneDeleteButton"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: Loc.s.sceneDelete
            onClicked: d.answer(function(id) { d.deleteAsked(id) }, d.sceneId)
            Picture {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: Metrics.gap
                name: "Delete"
                size: Metrics.iconBox
                color: Theme.textColor
            }
        }
    }
}
