import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Teaches one key its code. While learning it waits for the key pressed on
// the physical remote ("Cancel" stops waiting); otherwise it offers to test
// the code, learn (again) and delete the code. Closing ends learn mode on the
// board and stores the remote when its key changed.
//   Component { id: keyLearner; URRemoteButtonEditDialog { buildingId: 1; remoteId: "3100001" } }
//   DialogHost.show(keyLearner, opener, {row: row, layout: layout, key: key})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property int row
    property int layout
    property int key
    // The remote editor's session: the code goes into its copy, which the
    // editor stores itself.
    property QtObject editor: null

    objectName: "urRemoteButtonEditDialog"
    title: Loc.s.remoteEditButton
    sizeRow: DialogSizes.RemoteButtonEdit

    KeyLearning {
        id: session
        buildingId: d.buildingId
        remoteId: d.remoteId
        row: d.row
        layout: d.layout
        key: d.key
        editor: d.editor
    }
    Component.onCompleted: session.begin()
    onClosed: session.stop()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.padding
        spacing: Metrics.spacing

        Label {
            objectName: "learningText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Metrics.fontBody
            color: Theme.textColor
            text: session.learning ? Loc.s.remotePressKey
                                   : (session.hasCode ? Loc.s.remoteCodeDefined : Loc.s.remoteCodeNotDefined)
        }
        BusyIndicator {
            objectName: "learningBusy"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: session.learning
            running: visible
        }
        Item {
            Layout.fillHeight: true
            visible: !session.learning
        }
        DialogStyledButton {
            objectName: "learningCancel"
            Layout.fillWidth: true
            visible: session.learning
            text: Loc.s.remoteCancel
            onClicked: session.cancel()
        }
        DialogStyledButton {
            objectName: "learningTest"
            Layout.fillWidth: true
            visible: !session.learning && session.hasCode
            text: Loc.s.remoteTestCode
            onClicked: session.testCode()
        }
        DialogStyledButton {
            objectName: "learningLearn"
            Layout.fillWidth: true
            visible: !session.learning
            text: session.hasCode ? Loc.s.remoteLearnAgain : Loc.s.remoteLearn
            onClicked: session.learnAgain()
        }
        DialogStyledButton {
            objectName: "learningDelete"
            Layout.fillWidth: true
            visible: !session.learning && session.hasCode
            buttonStyle: Theme.accentButtonStyle
            text: Loc.s.remoteDeleteCode
            onClicked: session.deleteCode()
        }
    }
}
