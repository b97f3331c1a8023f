import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The second of the two schedule dialogs: when a step acts, either a time of
// day or an offset from one of five daily events (the page shown last
// decides), and, for the first step, on which weekdays. Next saves a first
// step or continues to the second; the second step saves.
// Declared with ScheduleStateDialog by the view that starts an edit:
//   Component { id: timeDialog; ScheduleTimeDialog { id: t; onSaved: s => ...
//               onSecondStepAsked: DialogHost.show(stateDialog, view, {item: t.item, schedule: t.schedule, step: 2}) } }
BaseDialogStructure {
    id: d
    property ItemObject item
    // The record being filled, shared by the dialogs of one edit.
    property var schedule: ({name: "", isOn: true, days: 0, hasNext: false,
                             first: {sen: 0, type: 0, sign: 0, minutes: 0, key: 0, st: 0},
                             next: {sen: 0, type: 0, sign: 0, minutes: 0, key: 0, st: 0}})
    property int step: 1
    // After closing: the edit is done, `schedule` is whole.
    signal saved(var schedule)
    // After closing: the record goes on with its second step.
    signal secondStepAsked()
    readonly property var edited: step === 1 ? schedule.first : schedule.next
    readonly property bool landscape: windowWidth > windowHeight

    // The editing state.
    property int timeMode: 0       // 0 time of day, 1 special time
    property int hour: 0
    property int minute: 0
    property int sign: 0           // 0 at, 1 before, 2 after
    property int eventIndex: 0     // 0..4: the step's type minus 1
    property int offsetMinutes: 1
    property string timeText: ""
    property int days: 0

    readonly property var events: [Loc.s.scheduleDawnPrayer, Loc.s.scheduleSunrise, Loc.s.scheduleNoonPrayer,
                                   Loc.s.scheduleSunset, Loc.s.scheduleEveningPrayer]
    readonly property var signs: [Loc.s.scheduleAt, Loc.s.scheduleBefore, Loc.s.scheduleAfter]
    // The summary's words, as the board's own app writes them.
    readonly property var signWords: [Loc.s.scheduleAt + " ", Loc.s.scheduleBefore + " ", Loc.s.scheduleSummaryAfter + " "]
    readonly property var eventWords: [Loc.s.scheduleDawnPrayer + " ", Loc.s.scheduleSunrise + " ", Loc.s.scheduleNoonPrayer + " ",
                                       Loc.s.scheduleSunset + "  ", Loc.s.scheduleEveningPrayer + " "]

    function initializeValues() {
        var s = d.edited
        d.timeMode = s.type === 0 ? 0 : 1
        if (s.type === 0) {
            d.hour = Math.floor(s.minutes / 60)
            d.minute = s.minutes % 60
        } else {
            d.sign = s.sign
            d.eventIndex = s.type - 1
            d.offsetMinutes = s.minutes
        }
        d.days = d.schedule.days
    }

    function calculateTime() {
        if (d.timeMode === 0) {
            d.timeText = d.hour + ":" + d.minute
            return
        }
        var text = d.sign !== 0 ? d.offsetMinutes + " " + Loc.s.scheduleMinutes + " " : ""
        d.timeText = text + d.signWords[d.sign] + d.eventWords[d.eventIndex]
    }

    function fillSchedule() {
        var s = d.edited
        if (d.timeMode === 1) {
            s.type = d.eventIndex + 1
            s.minutes = d.offsetMinutes
            s.sign = d.sign
        } else {
            s.type = 0
            s.minutes = d.hour * 60 + d.minute
        }
        if (d.step === 1)
            d.schedule.days = d.days
    }

    Component {
        id: saveOrContinue
        TwoButtonsDialog {
            text: Loc.s.scheduleSaveOrContinue
            button1: Loc.s.scheduleSave
            button2: Loc.s.scheduleContinue
            onResult: which => {
                if (which === TwoButtonsDialog.Button1) {
                    d.fillSchedule()
                    var s = d.schedule
                    d.answer(function() { d.saved(s) })
                } else {
                    d.close()
                    d.schedule.hasNext = true
                    d.fillSchedule()
                    d.secondStepAsked()
                }
            }
        }
    }
    function onSaveButtonClicked() {
        if (d.step === 2) {
            d.fillSchedule()
            var done = d.schedule
            d.answer(function() { d.saved(done) })
            return
        }
        DialogHost.show(saveOrContinue, d.contentItem)
    }

    objectName: "scheduleTimeDialog"
    title: (step === 1 ? Loc.s.scheduleFirstTime : Loc.s.scheduleSecondTime) + (item ? item.name : "")
    sizeRow: DialogSizes.ScheduleTime
    leftBar: [
        Button {
            objectName: "scheduleNextButton"
            flat: true
            text: d.landscape ? Loc.s.scheduleNext : ""
            icon.source: Pictures.icon(Loc.isRtl ? "LeftArrow" : "RightArrow", Theme.textColor)
            icon.color: "transparent"
            onClicked: d.onSaveButtonClicked()
        }
    ]
    Component.onCompleted: initializeValues()

    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.padding
        columns: d.landscape ? 2 : 1
        WeekView {
            objectName: "scheduleWeekView"
            direction: d.landscape ? Qt.Vertical : Qt.Horizontal
            editable: d.step === 1
            days: d.days
            onChange: function(mask) { if (d.step === 1) d.days = mask }
            Layout.alignment: Qt.AlignCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            PageSwiper {
                id: swipe
                objectName: "scheduleTimePages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: d.timeMode
                onCurrentIndexChanged: {
                    if (currentIndex < 0)
                        return
                    d.timeMode = currentIndex
                    d.calculateTime()
                }
                Item {
                    objectName: "regularTimePage"
                    ColumnLayout {
                        anchors.centerIn: parent
                        Label {
                            text: Loc.s.scheduleHour
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontLarge
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Label {
                            objectName: "regularTimeText"
                            text: d.timeText
                            color: Theme.muted
                            font.pixelSize: Metrics.fontBody
                            LayoutMirroring.enabled: true
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            LayoutMirroring.enabled: false
                            LayoutMirroring.childrenInherit: true
                            PickerWheel {
                                objectName: "hourWheel"
                                from: 0
                                to: 23
                                value: d.hour
                                onMoved: function(v) { d.hour = v; d.calculateTime() }
                            }
                            Label {
                                text: ":"
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontTitle
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            PickerWheel {
                                objectName: "minuteWheel"
                                from: 0
                                to: 59
                                value: d.minute
                                onMoved: function(v) { d.minute = v; d.calculateTime() }
                            }
                        }
                    }
                }
                Item {
                    objectName: "specialTimePage"
                    ColumnLayout {
                        anchors.centerIn: parent
                        Label {
                            text: Loc.s.scheduleSpecialTimes
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontLarge
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Label {
                            objectName: "specialTimeText"
                            text: d.timeText
                            color: Theme.muted
                            font.pixelSize: Metrics.fontBody
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: Metrics.spacing
                            Roller {
                                id: eventWheel
                                objectName: "eventWheel"
                                model: d.events
                                wrap: true
                                visibleItemCount: 1
                                implicitWidth: Metrics.tileSize
                                implicitHeight: Metrics.rowHeight
                                currentIndex: d.eventIndex
                                onCurrentIndexChanged: if (currentIndex >= 0) { d.eventIndex = currentIndex; d.calculateTime() }
                            }
                            Roller {
                                objectName: "signWheel"
                                model: d.signs
                                wrap: true
                                visibleItemCount: 1
                                implicitWidth: Metrics.tileSize * 0.8
                                implicitHeight: Metrics.rowHeight
                                currentIndex: d.sign
                                onCurrentIndexChanged: if (currentIndex >= 0) { d.sign = currentIndex; d.calculateTime() }
                            }
                            Label {
                                visible: d.sign !== 0
                                text: Loc.s.scheduleMinutes
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontBody
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            PickerWheel {
                                objectName: "offsetWheel"
                                visible: d.sign !== 0
                                from: 1
                                to: 120
                                value: d.offsetMinutes
                                onMoved: function(v) { d.offsetMinutes = v; d.calculateTime() }
                            }
                        }
                    }
                }
            }
            PageIndicator {
                objectName: "scheduleTimeDots"
                count: swipe.count
                currentIndex: swipe.currentIndex
                interactive: true
                onCurrentIndexChanged: if (currentIndex !== swipe.currentIndex) swipe.currentIndex = currentIndex
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
