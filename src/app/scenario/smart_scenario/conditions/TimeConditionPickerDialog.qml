import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// One point of a time condition: a clock time (hour and minute wheels) or a
// special time of the day with a direction and an offset in minutes. The
// clock and the special time go into the record at once, the offset on
// done; closing without done puts the record back as it was. A trigger's second point before its first shows why, and done waits.
//   timeEditor.openPicker(2)   // first: the wheels start from the picker's state
//   DialogHost.show(pickerDialog, anItem, {editor: timeEditor, point: 2})
BaseDialogStructure {
    id: d
    property TimeConditionEditor editor: null
    property int point: 1

    objectName: "timeConditionPickerDialog"
    // Closed without done (Escape, the close button): nothing of it is kept.
    onClosed: if (d.editor && d.editor.pickerPoint > 0) d.editor.cancelPicker()
    title: Loc.s.condSelectTime
    portraitSize: d.editor ? d.editor.pickerSize(windowSize) : windowSize
    landscapeSize: portraitSize

    Component {
        id: warning
        DetailsDialog {
            objectName: "timeNoLocation"
            title: Loc.s.condWarning
            text: Loc.s.condNoLocation
        }
    }

    Component {
        id: clockView
        Item {
            // Hour on the left in every language: English reads it first,
            // and a right-to-left reader meets the minute first, as the
            // point's text on the time dialog shows it.
            RowLayout {
                objectName: "timeClockView"
                anchors.centerIn: parent
                spacing: Metrics.gap
                LayoutMirroring.enabled: false
                PickerWheel {
                    objectName: "timeHourWheel"
                    from: 0
                    to: 23
                    value: d.editor ? d.editor.pickerHours : 0
                    onMoved: v => d.editor.setClock(v, d.editor.pickerMinutes)
                }
                Label {
                    text: " : "
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontTitle
                }
                PickerWheel {
                    objectName: "timeMinuteWheel"
                    from: 0
                    to: 59
                    value: d.editor ? d.editor.pickerMinutes : 0
                    onMoved: v => d.editor.setClock(d.editor.pickerHours, v)
                }
            }
        }
    }
    Component {
        id: specialView
        Item {
            RowLayout {
                objectName: "timeSpecialView"
                anchors.centerIn: parent
                spacing: Metrics.gapCompact
                PickerWheel {
                    objectName: "timeOffsetWheel"
                    visible: d.editor !== null && d.editor.pickerDirection !== 0
                    from: 0
                    to: 120
                    value: d.editor ? d.editor.pickerOffset : 0
                    onMoved: v => d.editor.setOffset(v)
                }
                Label {
                    visible: d.editor !== null && d.editor.pickerDirection !== 0
                    text: " " + Loc.s.condMinute + " "
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                ConditionRoller {
                    objectName: "timeDirectionWheel"
                    model: d.editor ? d.editor.directionWords : []
                    start: d.editor ? d.editor.pickerDirection : 0
                    onPicked: i => d.editor.setDirection(i)
                }
                ConditionRoller {
                    objectName: "timeSpecialWheel"
                    implicitWidth: Metrics.fieldWidth * 2
                    model: d.editor ? d.editor.specialTimes : []
                    start: d.editor ? d.editor.pickerSpecialTime : 0
                    onPicked: i => d.editor.setSpecialTime(i)
                }
            }
        }
    }

    function choose(special) {
        if (!d.editor.chooseView(special) && special)
            DialogHost.show(warning, d.contentItemArea)
        // The point may have changed under the same view (clock again: 00:00).
        views.active = false
        views.active = true
    }

    leftBar: [
        ConditionDoneButton {
            objectName: "timePickerDone"
            enabled: d.editor !== null && !d.editor.pickerError
            onClicked: {
                if (d.editor.confirmPicker())
                    d.close()
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gapCompact

        ConditionChoiceRow {
            objectName: "timeViewButtons"
            Layout.fillWidth: true
            visible: d.editor !== null && d.editor.pickerShowsViewButtons
            namePrefix: "timeView_"
            labels: [Loc.s.condClock, Loc.s.condSpecialTimes]
            current: d.editor !== null && d.editor.pickerSpecialView ? 1 : 0
            onChosen: index => d.choose(index === 1)
        }

        // Made anew at each switch, so the wheels start from the record.
        Loader {
            id: views
            objectName: "timeViewLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: d.editor !== null && d.editor.pickerShowsSpecialTimes ? specialView : clockView
        }

        Label {
            objectName: "timeRangeError"
            Layout.fillWidth: true
            visible: d.editor !== null && d.editor.pickerError
            text: Loc.s.condRangeError
            color: Theme.danger
            font.pixelSize: Metrics.fontBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
