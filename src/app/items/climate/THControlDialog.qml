import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The dialog of a thermostatic controller: its tile, automatic control on or
// off, the tolerance (while automatic control is on) or the output switched by
// hand (while it is off), and the set points, each opening the set-point
// picker. Nothing changes before the board reports; a dragged tolerance is the
// dialog's own until released, and every report takes the controller's again.
//   Component { id: tHControlDialog; THControlDialog {} }
//   DialogHost.show(tHControlDialog, anItem, {item: controllerObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property THControlObject control: item as THControlObject
    readonly property thControlState st: control !== null ? control.state : noState
    property thControlState noState
    readonly property bool humidity: control !== null && st.isHumidity
    readonly property bool both: control !== null && st.isBoth
    readonly property bool autoOn: control !== null && st.isEnable === 1
    readonly property var limits: Climate.toleranceLimits(humidity)
    property real workTolerance: 0.5

    function takeWorking() {
        if (d.control === null)
            return
        d.workTolerance = d.st.tolerance
        if (!toleranceSlider.pressed)
            toleranceSlider.value = Climate.tolerancePosition(d.workTolerance, d.humidity)
    }
    function setPointText(prefix, value) {
        // A left-to-right mark keeps the unit's own direction: in a
        // right-to-left line the degree sign, a neutral, would otherwise
        // follow the line and the unit read "C°". (This Qt lays out the
        // isolate marks as plain neutrals, so they would not do.)
        return (prefix.length > 0 ? prefix + " " : "") + " "
            + (d.humidity ? Loc.s.thControlDesiredHumidity : Loc.s.thControlDesiredTemperature) + " "
            + value.toFixed(1) + (d.humidity ? " %" : " \u200e°C")
    }
    Component {
        id: limitPicker
        THPickerDialog {
            property string button
            humidity: d.humidity
            onResult: v => {
                if (button === "minimum")
                    Climate.controllerUpdate(d.item, {minValue: v})
                else
                    Climate.controllerUpdate(d.item, {maxValue: v})
            }
        }
    }
    function openPicker(button, opener) {
        var range = Climate.pickerRange(button, d.humidity, d.st.minValue, d.st.maxValue)
        DialogHost.show(limitPicker, opener, {
            button: button,
            value: button === "minimum" ? d.st.minValue : d.st.maxValue,
            low: range[0],
            high: range[1]
        })
    }

    objectName: "thControlDialog"
    Component.onCompleted: takeWorking()
    Connections {
        target: d.item
        function onUpdated() { d.takeWorking() }
    }

    content: Flickable {
        clip: true
        contentHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Metrics.spacing

            THControlView {
                objectName: "thControlDialogView"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(Metrics.dialogPicture, column.width)
                Layout.preferredHeight: Layout.preferredWidth / 2
                item: d.control
            }

            // Automatic control.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Metrics.rowHeight
                radius: Metrics.radiusSmall
                color: Theme.surface
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.padding
                    anchors.rightMargin: Metrics.spacing
                    Label {
                        text: Loc.s.thControlAuto
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Label {
                        objectName: "thControlAutoText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: d.autoOn ? Loc.s.thControlActive : Loc.s.thControlInactive
                        color: d.autoOn ? Theme.success : Theme.muted
                        font.pixelSize: Metrics.fontSmall
                    }
                    Switch {
                        id: autoSwitch
                        objectName: "thControlAutoSwitch"
                        checked: d.autoOn
                        onToggled: {
                            Climate.controllerUpdate(d.item, {isEnable: checked ? 1 : 0})
                            // The switch shows what the board reports.
                            checked = Qt.binding(function() { return d.autoOn })
                        }
                    }
                }
            }

            // The tolerance, while automatic control is on; it grows in the reading direction.
            Rectangle {
                objectName: "thControlToleranceCard"
                Layout.fillWidth: true
                Layout.preferredHeight: d.autoOn ? Metrics.rowHeight * 1.5 : 0
                visible: Layout.preferredHeight > 1
                clip: true
                radius: Metrics.radiusSmall
                color: Theme.surface
                Behavior on Layout.preferredHeight {
                    NumberAnimation { duration: d.autoOn ? 500 : 300; easing.type: Easing.OutCubic }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.padding
                    anchors.rightMargin: Metrics.padding
                    Label {
                        objectName: "thControlLimitText"
                        text: Loc.s.thControlLimit
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontSmall
                    }
                    Slider {
                        id: toleranceSlider
                        objectName: "thControlToleranceSlider"
                        Layout.fillWidth: true
                        from: d.limits.min
                        to: d.limits.max
                        stepSize: d.limits.step
                        snapMode: Slider.SnapAlways
                        onMoved: d.workTolerance = value
                        onPressedChanged: {
                            if (pressed)
                                return
                            d.workTolerance = Climate.tolerancePosition(value, d.humidity)
                            Climate.controllerUpdate(d.item, {tolerance: d.workTolerance})
                        }
                    }
                    Label {
                        objectName: "thControlToleranceText"
                        text: (d.workTolerance / 2).toFixed(2) + "±"
                        color: Theme.textColor
                        font.family: Theme.sevenSegmentFamily
                        font.pixelSize: Metrics.fontLarge
                    }
                }
            }

            // The output by hand, while automatic control is off.
            Rectangle {
                objectName: "thControlOutputCard"
                Layout.fillWidth: true
                Layout.preferredHeight: d.autoOn ? 0 : Metrics.rowHeight
                visible: Layout.preferredHeight > 1
                clip: true
                radius: Metrics.radiusSmall
                color: Theme.surface
                Behavior on Layout.preferredHeight {
                    NumberAnimation { duration: d.autoOn ? 300 : 500; easing.type: Easing.OutCubic }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.padding
                    anchors.rightMargin: Metrics.spacing
                    Label {
                        text: Loc.s.thControlOutput
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Label {
                        objectName: "thControlOutputText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: d.control !== null && d.st.st === 1 ? Loc.s.thControlOn : Loc.s.thControlOff
                        color: d.control !== null && d.st.st === 1 ? Theme.on : Theme.muted
                        font.pixelSize: Metrics.fontSmall
                    }
                    Switch {
                        objectName: "thControlOutputSwitch"
                        checked: d.control !== null && d.st.st === 1
                        onToggled: {
                            Climate.controllerUpdate(d.item, {st: checked ? 1 : 0})
                            checked = Qt.binding(function() { return d.control !== null && d.st.st === 1 })
                        }
                    }
                }
            }

            // The set points.
            DialogStyledButton {
                id: singleButton
                objectName: "thControlSingle"
                visible: !d.both
                Layout.fillWidth: true
                text: d.control !== null ? d.setPointText("", d.st.maxValue) : ""
                onClicked: d.openPicker("single", singleButton)
            }
            DialogStyledButton {
                id: minButton
                objectName: "thControlMinimum"
                visible: d.both
                Layout.fillWidth: true
                text: d.control !== null ? d.setPointText(Loc.s.thControlMinimum, d.st.minValue) : ""
                onClicked: d.openPicker("minimum", minButton)
            }
            DialogStyledButton {
                id: maxButton
                objectName: "thControlMaximum"
                visible: d.both
                Layout.fillWidth: true
                text: d.control !== null ? d.setPointText(Loc.s.thControlMaximum, d.st.maxValue) : ""
                onClicked: d.openPicker("maximum", maxButton)
            }
        }
    }
}
