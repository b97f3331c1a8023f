import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Learning a key fob: the arming key, then the disarming key of the same fob,
// then Ok and a name. The panel learns while the dialog is open: however the
// dialog closes, learning is switched off again at the panel's own board.
//   Component { id: addRemote; SecurityRemoteAddDialog { buildingId: 1; securityId: 119 } }
//   DialogHost.show(addRemote, anItem)
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0
    readonly property alias learner: learner
    property bool shakeEnable: false
    property bool shakeDisable: false

    objectName: "securityRemoteAddDialog"
    title: Loc.s.alarmAddRemote
    sizeRow: DialogSizes.SecurityRemoteAdd
    onClosed: learner.stop()
    Component.onCompleted: learner.start()

    SecurityRemoteLearner {
        id: learner
        buildingId: d.buildingId
        securityId: d.securityId
        onShaken: function(enableKey) {
            if (enableKey) { d.shakeEnable = true; enableTimer.restart() }
            else { d.shakeDisable = true; disableTimer.restart() }
        }
    }
    // The fob's name; a name the panel takes ends the learning.
    Component {
        id: nameQuestion
        RenameDialog {
            title: Loc.s.alarmRemoteName
            minLength: 0
            onResult: name => { if (learner.finish(name)) d.close() }
        }
    }

    Timer { id: enableTimer; interval: 1000; onTriggered: d.shakeEnable = false }
    Timer { id: disableTimer; interval: 1000; onTriggered: d.shakeDisable = false }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gap
        DialogStyledButton {
            objectName: "securityRemoteEnableKey"
            visible: learner.step === 2
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.listRow
            fontPixelSize: Metrics.fontTitle
            text: Loc.s.alarmActivation
            icon.source: Pictures.source("GreenShield")
            rotation: d.shakeEnable ? shake.angle : 0
        }
        DialogStyledButton {
            objectName: "securityRemoteDisableKey"
            visible: learner.step === 2
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.listRow
            fontPixelSize: Metrics.fontTitle
            text: Loc.s.alarmDeactivation
            icon.source: Pictures.source("RedShield")
            rotation: d.shakeDisable ? shake.angle : 0
        }
        Label {
            objectName: "securityRemoteInstruction"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: Loc.s[learner.instructionKey]
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        RowLayout {
            Layout.fillWidth: true
            DialogStyledButton {
                objectName: "securityRemoteCancel"
                text: Loc.s.cancel
                buttonStyle: Theme.accentButtonStyle
                onClicked: d.close()
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                objectName: "securityRemoteOk"
                visible: learner.step === 2
                text: Loc.s.ok
                onClicked: DialogHost.show(nameQuestion, d.contentItemArea, {text: learner.proposedName()})
            }
        }
    }

    // A back-and-forth of 2 degrees while a key of the learned fob is pressed again.
    QtObject {
        id: shake
        property real angle: 0
        property SequentialAnimation run: SequentialAnimation {
            running: d.shakeEnable || d.shakeDisable
            loops: Animation.Infinite
            NumberAnimation { target: shake; property: "angle"; to: 2; duration: 100 }
            NumberAnimation { target: shake; property: "angle"; to: -2; duration: 100 }
        }
    }
}
