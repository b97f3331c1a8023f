import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Learns one swing, mode and fan speed of an air-conditioner frame for every
// temperature in turn, from the air conditioner's own remote. A code longer
// than 512 characters pauses it until the notice is understood. "Save"
// hands the learned records on (also before the end) and closes.
//   Component { id: learner; IRACBrandLearner { onLearnedDone: records => ... } }
//   DialogHost.show(learner, opener, {swing: false, mode: 1, fan: 0, transmitter: item})
BaseDialogStructure {
    id: d
    property bool swing
    property int mode: 1
    property int fan: 0
    property ItemObject transmitter
    readonly property alias session: learner
    signal learnedDone(var records)

    objectName: "irACBrandLearner"
    title: Loc.s.rcLearnTemperature
    leftBar: [
        ToolButton {
            objectName: "learnerSave"
            text: Loc.s.rcSave
            font.pixelSize: Metrics.fontSmall
            contentItem: Label {
                text: Loc.s.rcSave
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                var records = learner.learned
                d.close()
                d.learnedDone(records)
            }
        },
        Item { width: Metrics.gap; height: 1 }
    ]

    IRACBrandLearnerSession {
        id: learner
        swing: d.swing
        mode: d.mode
        fan: d.fan
        transmitter: d.transmitter
        onTooLong: {
            if (!DialogHost.show(tooLongNotice, d.contentItem))
                learner.understood()
        }
    }
    Component {
        id: tooLongNotice
        DetailsDialog {
            title: Loc.s.rcReceiveError
            text: Loc.s.rcLowerOneDegree
            onUnderstood: learner.understood()
        }
    }
    Component.onCompleted: learner.begin()
    onClosed: learner.release()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: Loc.s.rcSetModeTo.arg(learner.modeTitle)
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: Loc.s.rcSetFanTo.arg(learner.fanTitle)
        }
        Label {
            objectName: "learnerText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: !learner.started ? Loc.s.rcLearnerIntro.arg(learner.temp)
                : learner.temp === 16 ? Loc.s.rcTurnOnCooler : Loc.s.rcRaiseSlowly
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ACLCDView {
                objectName: "learnerDisplay"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height, Metrics.padWidth)
                height: width
                fan: learner.fan
                mode: learner.mode
                swing: learner.swing
                temperature: learner.temp
            }
        }
        DialogStyledButton {
            objectName: "learnerStart"
            Layout.fillWidth: true
            visible: !learner.started
            text: Loc.s.rcStart
            onClicked: learner.start()
        }
        RowLayout {
            Layout.fillWidth: true
            visible: learner.started
            BusyIndicator {
                visible: !learner.finished
                running: visible
                Layout.preferredWidth: Metrics.iconMedium
                Layout.preferredHeight: Metrics.iconMedium
            }
            Label {
                objectName: "learnerFinished"
                visible: learner.finished
                text: Loc.s.rcFinished
                color: Theme.success
                font.pixelSize: Metrics.fontBody
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                objectName: "learnerStartAgain"
                text: Loc.s.rcStartAgain
                onClicked: learner.startAgain()
            }
        }
    }
}
