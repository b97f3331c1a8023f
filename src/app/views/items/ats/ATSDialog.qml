import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The transfer switch's dialog: off or automatic, a manual start after a
// confirmation, the number of start attempts and the maximum standby time.
// Nothing in it changes the switch: the board's report does.
//   DialogHost.open("ATSDialog", {item: switchObject}, anItem)
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property AtsObject ats: item as AtsObject
    readonly property atsState st: ats !== null ? ats.state : noState
    property atsState noState
    readonly property int standbyTimeout: ats !== null ? st.standbyTimeout : 600000
    readonly property int startCount: ats !== null ? st.startCount : 10
    readonly property string standbyText: Loc.language.length >= 0 ? Appliances.durationText(standbyTimeout) : ""

    function send(change) { Appliances.atsCommand(d.item, change) }
    // A dialog's answer; the host hands dialogs over as plain objects.
    function onAnswer(dialog, handler) {
        if (dialog)
            dialog.result.connect(handler)
    }

    function confirmManualStart() {
        var question = DialogHost.open("ConfirmationDialog", {
            text: Loc.s.atsManualStartBefore + " " + d.standbyText + " " + Loc.s.atsManualStartAfter
        }, manualButton)
        if (question)
            question.result.connect(function(ok) { if (ok) d.send({st: 2}) })
    }
    function pickStartCount() {
        var picker = DialogHost.open("NumberPickerDialog", {
            title: Loc.s.atsStartCount, value: Math.max(1, Math.min(10, d.startCount)), min: 1, max: 10
        }, countButton)
        if (picker)
            picker.result.connect(function(v) { d.send({startCount: v}) })
    }
    function pickStandby() {
        var timePicker = DialogHost.open("PersianTimePickerDialog", {
            time: DialogRules.timeFromMilliseconds(d.standbyTimeout),
            hasDay: false, hasHour: false, hasSecond: false, hasMilliSecond: false
        }, standbyButton)
        d.onAnswer(timePicker, function(t) { d.send({standbyTimeout: DialogRules.timeToMilliseconds(t)}) })
    }

    objectName: "atsDialog"

    content: Item {
        ATSView {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, 250)
            height: width
            item: d.ats
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.applianceStatus

            Row {
                x: parent ? (parent.width - width) / 2 : 0
                Repeater {
                    model: [{text: Loc.s.atsOff, st: 0}, {text: Loc.s.atsAutomatic, st: 1}]
                    Button {
                        id: atsModeButton
                        objectName: "atsMode" + modelData.st
                        readonly property bool selected: d.ats !== null && d.st.st === modelData.st
                        width: 90
                        height: Metrics.rowHeight
                        text: modelData.text
                        contentItem: Label {
                            text: modelData.text
                            color: atsModeButton.selected ? Theme.onAccent : Theme.textColor
                            font.pixelSize: Metrics.fontBody
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 12
                            color: atsModeButton.selected ? Theme.accent : "transparent"
                            border.color: Theme.divider
                            border.width: Metrics.hairline
                        }
                        onClicked: d.send({st: modelData.st})
                    }
                }
            }
            ItemDialogButton {
                id: manualButton
                objectName: "atsManualStart"
                icon: Picture { name: "StartButton"; size: 35 }
                text: Loc.s.atsManualStart
                action: function() { d.confirmManualStart() }
            }
            ItemDialogButton {
                id: countButton
                objectName: "atsStartCount"
                icon: Picture { name: "Repeat"; size: Metrics.iconBox }
                text: Loc.s.atsStartCount
                trailing: Label {
                    objectName: "atsStartCountValue"
                    text: d.startCount + Loc.s.atsTimes
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                action: function() { d.pickStartCount() }
            }
            ItemDialogButton {
                id: standbyButton
                objectName: "atsStandby"
                icon: Picture { name: "Clock"; size: Metrics.iconBox }
                text: Loc.s.atsStandbyTime
                trailing: Label {
                    objectName: "atsStandbyValue"
                    text: d.standbyText
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                action: function() { d.pickStandby() }
            }
        }
    ]
}
