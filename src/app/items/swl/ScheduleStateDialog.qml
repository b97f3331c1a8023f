import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The first of the two schedule dialogs: what a step does (the output state,
// the sensor link, the wall key), written into the step at once. Next closes
// it, then asks for the time dialog of the same step (timeAsked); closing
// ends the edit unsent. The view that starts an edit declares both schedule
// dialogs and opens each next one over itself:
//   Component { id: stateDialog; ScheduleStateDialog { id: s; onTimeAsked: DialogHost.show(timeDialog,
//               view, {item: s.item, schedule: s.schedule, step: s.step}) } }
//   DialogHost.show(stateDialog, view, {item: light, schedule: LightCommands.newSchedule(), step: 1})
BaseDialogStructure {
    id: d
    property ItemObject item
    // The record being filled, shared by the dialogs of one edit.
    property var schedule: ({name: "", isOn: true, days: 0, hasNext: false,
                             first: {sen: 0, type: 0, sign: 0, minutes: 0, key: 0, st: 0},
                             next: {sen: 0, type: 0, sign: 0, minutes: 0, key: 0, st: 0}})
    property int step: 1              // 1 the first step, 2 the next one
    // The step's toggles write into the shared record; this redraws them.
    property int revision: 0
    readonly property var edited: step === 1 ? schedule.first : schedule.next
    readonly property bool landscape: windowWidth > windowHeight

    function valueOf(key) { return d.revision >= 0 && d.edited ? d.edited[key] : 0 }
    function write(key, value) {
        d.edited[key] = value
        d.revision++
    }
    // After closing: the time dialog of this step is next.
    signal timeAsked()
    function onSavePressed() { d.answer(function() { d.timeAsked() }) }

    objectName: "scheduleStateDialog"
    title: (step === 1 ? Loc.s.scheduleFirstState : Loc.s.scheduleSecondState) + (item ? item.name : "")
    sizeRow: DialogSizes.ScheduleState
    leftBar: [
        Button {
            objectName: "scheduleNextButton"
            flat: true
            text: d.landscape ? Loc.s.scheduleNext : ""
            icon.source: Pictures.icon(Loc.isRtl ? "LeftArrow" : "RightArrow", Theme.textColor)
            icon.color: "transparent"
            onClicked: d.onSavePressed()
        }
    ]

    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.padding
        columns: d.landscape ? 2 : 1
        Picture {
            objectName: "scheduleLamp"
            name: d.valueOf("st") === 1 ? "LampOn" : "LampOff"
            size: Metrics.iconHero * 1.5
            color: d.valueOf("st") === 1 ? Theme.on : Theme.textColor
            Layout.alignment: Qt.AlignCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Metrics.spacing
            Repeater {
                model: [
                    {key: "st", label: Loc.s.scheduleState, short: Loc.s.scheduleState,
                     a: Loc.s.scheduleOff, b: Loc.s.scheduleOn},
                    {key: "sen", label: Loc.s.scheduleSensorLong, short: Loc.s.scheduleSensorShort,
                     a: Loc.s.scheduleCut, b: Loc.s.scheduleConnected},
                    {key: "key", label: Loc.s.scheduleKeyLong, short: Loc.s.scheduleKeyShort,
                     a: Loc.s.scheduleCut, b: Loc.s.scheduleConnected}
                ]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: Metrics.rowHeight * 1.3
                    radius: Metrics.radius
                    color: Theme.surfaceRaised
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: Metrics.spacing
                        Label {
                            text: d.landscape ? modelData.label : modelData.short
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                            Layout.fillWidth: true
                        }
                        TwoWaySwitch {
                            objectName: "scheduleToggle_" + modelData.key
                            first: modelData.a
                            second: modelData.b
                            index: d.valueOf(modelData.key) === 1 ? 1 : 0
                            onChosen: function(i) { d.write(modelData.key, i) }
                        }
                    }
                }
            }
        }
    }
}
