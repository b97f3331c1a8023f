import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.scenario

// On which days a program may run: no day rule, every n days from a start
// day, chosen week days, or a list of dates (days of the Gregorian year,
// picked on the Persian calendar). Shown by RepeatDialog; writes into its
// rule. A rule without a start day starts today once this tab is shown.
Item {
    id: tab
    property RepeatRule rule: null

    function typeText(code) {
        return [Loc.s.repeatDialogNoRepeat, Loc.s.repeatDialogDaily, Loc.s.repeatDialogWeekDays,
                Loc.s.repeatDialogDateList][code] || ""
    }
    function periodText(days) {
        return days <= 1 ? Loc.s.repeatDialogDaily : Loc.s.repeatDialogEveryDays.arg(days - 1)
    }
    function pick(component, opener, initial) {
        var range = tab.rule.pickerDays()
        DialogHost.show(component, opener, {first: range.first, last: range.last,
                                            initial: initial === "start" ? range.start : range.today})
    }

    onVisibleChanged: if (visible && rule) rule.beginDays()
    Component.onCompleted: if (visible && rule) rule.beginDays()

    component Words: Label {
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
    }
    // A drop-down over a keyed list whose value role is `role`, each entry
    // labelled by label(value).
    component Choice: ComboBox {
        id: choice
        property var label: function(v) { return String(v) }
        font.pixelSize: Metrics.fontBody
        Material.foreground: Theme.textColor
        Material.background: Theme.surfaceRaised
        displayText: choice.label(choice.currentValue)
        contentItem: Label {
            text: choice.displayText
            font: choice.font
            color: Theme.textColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        delegate: ItemDelegate {
            id: entry
            required property int index
            objectName: choice.objectName + "_" + index
            width: choice.width
            contentItem: Label {
                text: choice.label(choice.model.value(entry.index, choice.valueRole))
                font.pixelSize: Metrics.fontBody
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
            }
            highlighted: choice.highlightedIndex === entry.index
        }
    }

    Component {
        id: startPicker
        PersianDatePickerDialog {
            onPicked: function(year, month, day) { tab.rule.setStartDay(year, month, day) }
        }
    }
    Component {
        id: datePicker
        PersianDatePickerDialog {
            onPicked: function(year, month, day) { tab.rule.addDay(year, month, day) }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Metrics.gapNarrow

        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gap
            Words { text: Loc.s.repeatDialogType }
            Choice {
                objectName: "repeatTypeChoice"
                Layout.fillWidth: true
                model: tab.rule ? tab.rule.repeatTypes : null
                valueRole: "code"
                label: tab.typeText
                currentIndex: tab.rule ? tab.rule.repeatType : 0
                onActivated: function(index) { tab.rule.repeatType = currentValue }
            }
        }

        // Daily
        RowLayout {
            Layout.fillWidth: true
            visible: tab.rule !== null && tab.rule.repeatType === 1
            spacing: Metrics.gap
            Words { text: Loc.s.repeatDialogDaily }
            Choice {
                objectName: "repeatPeriodChoice"
                Layout.fillWidth: true
                model: tab.rule ? tab.rule.periods : null
                valueRole: "days"
                label: tab.periodText
                currentIndex: tab.rule ? tab.rule.everySomeDays - 1 : 0
                onActivated: function(index) { tab.rule.everySomeDays = currentValue }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: tab.rule !== null && tab.rule.repeatType === 1
            spacing: Metrics.gap
            Words { text: Loc.s.repeatDialogStartFrom }
            Button {
                id: startButton
                objectName: "repeatStartButton"
                Layout.fillWidth: true
                font.pixelSize: Metrics.fontBody
                Material.background: Theme.surfaceRaised
                text: tab.rule && tab.rule.startText !== "" ? tab.rule.startText : Loc.s.repeatDialogDateList
                onClicked: tab.pick(startPicker, startButton, "start")
            }
        }

        // Week days
        WeekView {
            objectName: "repeatWeekDays"
            Layout.alignment: Qt.AlignHCenter
            visible: tab.rule !== null && tab.rule.repeatType === 2
            direction: Qt.Horizontal
            editable: true
            color: Theme.accent
            days: tab.rule ? tab.rule.days : 0
            onChange: function(mask) { tab.rule.days = mask }
        }

        // A list of dates
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: tab.rule !== null && tab.rule.repeatType === 3
            spacing: Metrics.gapTiny
            Button {
                id: addButton
                objectName: "repeatAddDate"
                Layout.fillWidth: true
                font.pixelSize: Metrics.fontBody
                Material.background: Theme.surfaceRaised
                text: Loc.s.repeatDialogAddDate
                onClicked: tab.pick(datePicker, addButton, "today")
            }
            ListView {
                objectName: "repeatDates"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: tab.rule ? tab.rule.dates : null
                delegate: RowLayout {
                    id: dateRow
                    required property int day
                    required property string text
                    required property int index
                    width: ListView.view.width
                    spacing: Metrics.gap
                    ToolButton {
                        objectName: "repeatDeleteDate" + dateRow.index
                        implicitWidth: Metrics.rowHeight
                        implicitHeight: Metrics.rowHeight
                        contentItem: Item {
                            Picture {
                                anchors.centerIn: parent
                                name: "Delete"
                                color: Theme.danger
                                size: Metrics.iconSmall
                            }
                        }
                        onClicked: tab.rule.removeDate(dateRow.day)
                    }
                    Words {
                        objectName: "repeatDate" + dateRow.index
                        Layout.fillWidth: true
                        text: dateRow.text
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            visible: tab.rule === null || tab.rule.repeatType !== 3
        }
    }
}
