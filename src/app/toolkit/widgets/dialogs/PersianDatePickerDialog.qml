import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A day of the Persian calendar on three rollers: day, month (by its Persian
// name) and year, in reading order (the day first: at the right in Persian
// and Arabic, at the left in English). Days are {year, month, day} maps:
//   Component {
//       id: datePicker
//       PersianDatePickerDialog { onPicked: (year, month, day) => ... }
//   }
//   DialogHost.show(datePicker, anItem, {first: {year: 1402, month: 1, day: 1},
//                                        last: {year: 1402, month: 12, day: 29},
//                                        initial: PersianDates.today()})
// Only days from `first` to `last` are offered: the month and day rollers
// hold only what the range leaves in the year and month chosen. An initial
// day outside the range starts at the nearest end of it. "Ok" closes, then
// picked(year, month, day); the close button picks nothing.
BaseDialogStructure {
    id: d
    property var first: ({year: 1300, month: 1, day: 1})
    property var last: ({year: 1500, month: 12, day: 29})
    property var initial: PersianDates.today()
    signal picked(int year, int month, int day)

    property int year: 0
    property int month: 1
    property int day: 1
    readonly property int monthFrom: year === first.year ? first.month : 1
    readonly property int monthTo: year === last.year ? last.month : 12
    readonly property int dayFrom: year === first.year && month === first.month ? first.day : 1
    readonly property int dayTo: Math.min(PersianDates.daysInMonth(year, month),
                                          year === last.year && month === last.month ? last.day : 31)

    // While the rollers are given a new range and placed again, what they
    // report is their own doing, not the user's.
    property bool settling: false

    function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)) }
    // A day chosen on one roller: the others keep what they showed, as far
    // as the range of the year and month now chosen leaves it.
    function choose(year, month, day) {
        d.settling = true
        d.year = year
        d.month = d.clamp(month, d.monthFrom, d.monthTo)
        d.day = d.clamp(day, d.dayFrom, d.dayTo)
        placing.restart()
    }
    function place() {
        monthWheel.currentIndex = monthWheel.indexOf(d.month)
        dayWheel.currentIndex = dayWheel.indexOf(d.day)
        d.settling = false
    }

    // The rollers are placed once their new ranges are laid out.
    Timer {
        id: placing
        interval: 0
        onTriggered: d.place()
    }

    Component.onCompleted: {
        var start = d.initial
        if (PersianDates.compare(start, d.first) < 0)
            start = d.first
        else if (PersianDates.compare(start, d.last) > 0)
            start = d.last
        d.choose(start.year, start.month, start.day)
    }

    objectName: "datePickerDialog"
    title: Loc.s.datePickerTitle
    portraitSize: DialogRules.timePickerSize(windowSize)
    landscapeSize: DialogRules.timePickerSize(windowSize)

    leftBar: [
        Row {
            spacing: 0
            DialogStyledButton {
                objectName: "datePickerOk"
                text: Loc.s.ok
                buttonStyle: Theme.accentButtonStyle
                onClicked: {
                    d.close()
                    d.picked(d.year, d.month, d.day)
                }
            }
            Item { width: Metrics.gap; height: 1 }
        }
    ]

    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapNarrow
        columns: 3
        rowSpacing: 0
        columnSpacing: 0
        LayoutMirroring.enabled: Loc.isRtl
        LayoutMirroring.childrenInherit: true

        Repeater {
            model: [Loc.s.datePickerDay, Loc.s.datePickerMonth, Loc.s.datePickerYear]
            Label {
                required property string modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: Metrics.buttonSmall
                text: modelData
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Metrics.fontFitFloor
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            PickerWheel {
                id: dayWheel
                objectName: "dateWheel_day"
                anchors.centerIn: parent
                width: Math.min(Metrics.fieldWidth, parent.width)
                height: Math.min(Metrics.listRow * 3, parent.height)
                from: d.dayFrom
                to: d.dayTo
                value: d.day
                onMoved: function(v) {
                    if (!d.settling)
                        d.day = v
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            PickerWheel {
                id: monthWheel
                objectName: "dateWheel_month"
                anchors.centerIn: parent
                width: Math.min(Metrics.fieldWidth, parent.width)
                height: Math.min(Metrics.listRow * 3, parent.height)
                from: d.monthFrom
                to: d.monthTo
                value: d.month
                onMoved: function(v) {
                    if (!d.settling)
                        d.choose(d.year, v, d.day)
                }
                delegate: Label {
                    required property int modelData
                    required property int index
                    text: PersianDates.monthName(modelData)
                    color: Theme.textColor
                    font.pixelSize: Tumbler.displacement === 0 ? Metrics.fontLarge : Metrics.fontBody
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (monthWheel.visibleItemCount / 2)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Metrics.fontFitFloor
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            PickerWheel {
                id: yearWheel
                objectName: "dateWheel_year"
                anchors.centerIn: parent
                width: Math.min(Metrics.fieldWidth, parent.width)
                height: Math.min(Metrics.listRow * 3, parent.height)
                from: d.first.year
                to: d.last.year
                value: d.year
                onMoved: function(v) {
                    if (!d.settling)
                        d.choose(v, d.month, d.day)
                }
            }
        }
    }
}
