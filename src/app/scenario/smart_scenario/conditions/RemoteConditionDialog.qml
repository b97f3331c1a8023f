import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A remote key as a trigger: every transmitter of the building learns until
// one captures a code, which goes into the record at once. Learning ends on
// every transmitter when the dialog closes, however it closes; "Ok" then
// answers saved(json).
//   DialogHost.show(remoteDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "remoteConditionDialog"
    title: Loc.s.condRemoteTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    RemoteConditionEditor { id: editor }
    onOpened: editor.begin()
    onClosed: editor.finish()

    leftBar: [
        Button {
            objectName: "remoteConditionOk"
            flat: true
            text: Loc.s.condOk
            onClicked: d.answer(d.saved, editor.result())
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        Label {
            objectName: "remoteConditionState"
            Layout.fillWidth: true
            text: editor.waiting ? Loc.s.condPressRemoteKey : Loc.s.condRemoteReceived
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "remoteConditionBusy"
                anchors.centerIn: parent
                visible: editor.waiting
                running: editor.waiting
            }
        }
        DialogStyledButton {
            objectName: "remoteConditionRemove"
            Layout.alignment: Qt.AlignHCenter
            visible: !editor.waiting
            buttonStyle: Theme.accentButtonStyle
            text: Loc.s.condRemoveCode
            onClicked: editor.removeCode()
        }
    }
}
