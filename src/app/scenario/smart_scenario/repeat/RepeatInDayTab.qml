import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.scenario

// How often a program may run within one day: once, whenever its conditions
// hold, again only after a timeout, or every interval (this one only for a
// program with a time range). Shown by RepeatDialog; writes into its rule.
Item {
    id: tab
    property RepeatRule rule: null

    // A radio over the rule's mode; a click sets the mode, and the mode alone
    // decides which radio is checked.
    component ModeRadio: RadioButton {
        id: radio
        property int value: 0
        autoExclusive: false
        checked: tab.rule !== null && tab.rule.mode === value
        onClicked: {
            if (tab.rule)
                tab.rule.mode = radio.value
            radio.checked = Qt.binding(function() { return tab.rule !== null && tab.rule.mode === radio.value })
        }
    }
    component Words: Label {
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
        wrapMode: Text.Wrap
    }
    component DurationButton: Button {
        font.pixelSize: Metrics.fontBody
        Material.background: Theme.surfaceRaised
    }

    Component {
        id: timeoutPicker
        PersianTimePickerDialog {
            hasHour: false
            onResult: function(t) { tab.rule.setTimeoutMilliseconds(DialogRules.timeToMilliseconds(t)) }
        }
    }
    Component {
        id: intervalPicker
        PersianTimePickerDialog {
            maxTime: ({day: 0, h: 2, m: 0, s: 0, ms: 0})
            maxMilliseconds: 7200000
            onResult: function(t) { tab.rule.setIntervalMilliseconds(DialogRules.timeToMilliseconds(t)) }
        }
    }
    Component {
        id: rangeWarning
        DetailsDialog {}
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Metrics.gapNarrow

            Words {
                objectName: "repeatInDayHint"
                Layout.fillWidth: true
                text: Loc.s.repeatDialogInDayHint
            }
            ModeRadio {
                objectName: "repeatMode0"
                Layout.fillWidth: true
                value: 0
                text: Loc.s.repeatDialogOnce
            }
            ModeRadio {
                objectName: "repeatMode2"
                Layout.fillWidth: true
                value: 2
                text: Loc.s.repeatDialogAlways
            }
            Flow {
                Layout.fillWidth: true
                spacing: Metrics.gapTiny
                ModeRadio { objectName: "repeatMode1"; value: 1 }
                Words { height: timeoutButton.height; verticalAlignment: Text.AlignVCenter; text: Loc.s.repeatDialogSinceLastRun }
                DurationButton {
                    id: timeoutButton
                    objectName: "repeatTimeoutButton"
                    text: tab.rule ? tab.rule.durationText(tab.rule.timeout) : ""
                    onClicked: DialogHost.show(timeoutPicker, timeoutButton,
                                               {time: DialogRules.timeFromMilliseconds(tab.rule.timeout * 1000)})
                }
                Words { height: timeoutButton.height; verticalAlignment: Text.AlignVCenter; text: Loc.s.repeatDialogHavePassed }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Metrics.gapTiny
                ModeRadio {
                    objectName: "repeatMode3"
                    value: 3
                    enabled: tab.rule !== null && tab.rule.hasRangeTimeCondition
                }
                Words { height: intervalButton.height; verticalAlignment: Text.AlignVCenter; text: Loc.s.repeatDialogAs }
                DurationButton {
                    id: intervalButton
                    objectName: "repeatIntervalButton"
                    enabled: tab.rule !== null && tab.rule.hasRangeTimeCondition
                    text: tab.rule ? tab.rule.durationText(tab.rule.interval) : ""
                    onClicked: DialogHost.show(intervalPicker, intervalButton,
                                               {time: DialogRules.timeFromMilliseconds(tab.rule.interval * 1000)})
                }
                Words { height: intervalButton.height; verticalAlignment: Text.AlignVCenter; text: Loc.s.repeatDialogInBetween }
                Words { height: intervalButton.height; verticalAlignment: Text.AlignVCenter; text: Loc.s.repeatDialogBeExecuted }
                ToolButton {
                    id: rangeInfo
                    objectName: "repeatRangeInfo"
                    visible: tab.rule !== null && !tab.rule.hasRangeTimeCondition
                    implicitWidth: Metrics.rowHeight
                    implicitHeight: intervalButton.height
                    contentItem: Item {
                        Picture {
                            anchors.centerIn: parent
                            name: "Question"
                            color: Theme.textColor
                            size: Metrics.iconSmall
                        }
                    }
                    onClicked: DialogHost.show(rangeWarning, rangeInfo,
                                               {title: Loc.s.repeatDialogWarning, text: Loc.s.repeatDialogNeedsRange})
                }
            }
        }
    }
}
