import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The transfer switch's dialog: off or automatic, a manual start after a
// confirmation, the number of start attempts and the maximum standby time.
// Nothing in it changes the switch: the board's report does.
//   Component { id: aTSDialog; ATSDialog {} }
//   DialogHost.show(aTSDialog, anItem, {item: switchObject})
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
    Component {
        id: manualStartQuestion
        ConfirmationDialog {
            onResult: ok => { if (ok) d.send({st: 2}) }
        }
    }
    function confirmManualStart() {
        DialogHost.show(manualStartQuestion, manualButton, {
            text: Loc.s.atsManualStartBefore + " " + d.standbyText + " " + Loc.s.atsManualStartAfter
        })
    }
    Component {
        id: startCountPicker
        NumberPickerDialog {
            title: Loc.s.atsStartCount
            min: 1
            max: 10
            onResult: v => d.send({startCount: v})
        }
    }
    function pickStartCount() {
        DialogHost.show(startCountPicker, countButton, {value: Math.max(1, Math.min(10, d.startCount))})
    }
    Component {
        id: standbyPicker
        PersianTimePickerDialog {
            hasDay: false
            hasHour: false
            hasSecond: false
            hasMilliSecond: false
            onResult: t => d.send({standbyTimeout: DialogRules.timeToMilliseconds(t)})
        }
    }
    function pickStandby() {
        DialogHost.show(standbyPicker, standbyButton, {time: DialogRules.timeFromMilliseconds(d.standbyTimeout)})
    }

    objectName: "atsDialog"

    content: Item {
        ATSView {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, Metrics.dialogPicture)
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
                        width: Metrics.fieldNarrow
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
                            radius: Metrics.radius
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
                icon: Picture { name: "StartButton"; size: Metrics.iconButton }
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
