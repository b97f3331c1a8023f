import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The distance meter's dialog: the live distance, automatic spacing, the
// output with its delay and the distance window on a two-thumb slider (0 to
// 400 cm). It asks the board for the whole state every second while open,
// not while a thumb is held (so the thumbs do not jump under the hand); the
// board's reports set the controls. Every change sends all five settings;
// the dialog itself never changes the item.
//   Component { id: rangeMeterDialog; RangeMeterDialog {} }
//   DialogHost.show(rangeMeterDialog, anItem, {item: meterObject})
BaseDialogStructure {
    id: d
    property RangeMeterObject item
    // What the dialog host gives every kind's dialog; this kind has no group dialog.
    property var group: null
    property var members: item ? [item] : []
    readonly property rangeMeterState s: item !== null ? item.state : noState
    property rangeMeterState noState
    // The dialog's own copy of the settings, refreshed by reports.
    property int min: 1
    property int max: 100
    property bool autoSpacing: false
    property bool output: true
    property int timeout: 0
    property bool dragging: false

    function updateDialog() {
        // The tap that opened the dialog redraws the item too; that is no
        // report, and the dialog keeps its start values until one comes.
        if (d.dragging || d.item === null || !d.opened)
            return
        d.min = d.s.min
        d.max = d.s.max
        d.autoSpacing = d.s.autoSpacing
        d.output = d.s.output
        d.timeout = d.s.timeout
        slider.setValues(d.min, d.max)
    }
    function send(autoSpacing, output, timeout, min, max) {
        MeterRules.rangeOptions(d.item, autoSpacing, output, timeout, min, max)
    }
    function statusText() {
        if (!d.output)
            return Loc.s.rangeOutputDisabled
        if (d.timeout < 1)
            return Loc.s.rangeOutputEnabled
        return Loc.s.rangeOutputEnabledWithDelay.arg(MeterRules.delayText(d.timeout))
    }
    Component {
        id: delayPicker
        PersianTimePickerDialog {
            onResult: time => d.send(d.autoSpacing, d.output, DialogRules.timeToMilliseconds(time), d.min, d.max)
        }
    }
    function pickDelay() {
        DialogHost.show(delayPicker, delayButton, {time: DialogRules.timeFromMilliseconds(d.timeout)})
    }
    function thumbsMoved() {
        d.min = Math.trunc(slider.first.value)
        d.max = Math.trunc(slider.second.value)
    }
    function thumbsHeld() {
        var held = slider.first.pressed || slider.second.pressed
        if (held === d.dragging)
            return
        d.dragging = held
        if (!held)
            d.send(d.autoSpacing, d.output, d.timeout, slider.first.value, slider.second.value)
    }

    objectName: "rangeMeterDialog"
    title: item ? item.name : ""
    sizeRow: DialogSizes.RangeMeter

    MeterPoll {
        id: poll
        objectName: "rangePoll"
        item: d.item
        running: d.visible
        dragging: d.dragging
    }
    Connections {
        target: d.item
        function onUpdated() { d.updateDialog() }
    }

    component Card: Rectangle {
        default property alias row: line.data
        Layout.fillWidth: true
        Layout.preferredHeight: Metrics.barHeight + Metrics.spacing
        radius: Metrics.radius
        color: Theme.flowMenuColor
        RowLayout {
            id: line
            anchors.fill: parent
            anchors.leftMargin: Metrics.padding
            anchors.rightMargin: Metrics.padding
            spacing: Metrics.spacing
        }
    }
    component BodyText: Label {
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontBody
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        Card {
            objectName: "distanceCard"
            BodyText { text: Loc.s.rangeDistance + " : " }
            BodyText {
                objectName: "rangeDistance"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                // Numbers read left to right.
                LayoutMirroring.enabled: false
                text: MeterRules.oneDecimal(d.item === null ? 0 : d.s.distance)
            }
            BodyText { text: Loc.s.rangeCentimeter }
        }

        Card {
            objectName: "autoCard"
            CheckBox {
                id: autoBox
                objectName: "rangeAutoBox"
                checked: d.autoSpacing
                onToggled: {
                    var wanted = checked
                    checked = Qt.binding(function() { return d.autoSpacing })
                    d.send(wanted, d.output, d.timeout, d.min, d.max)
                }
            }
            BodyText {
                Layout.fillWidth: true
                text: Loc.s.rangeAutoSpacing
            }
        }

        Card {
            objectName: "outputCard"
            Switch {
                objectName: "rangeOutputSwitch"
                checked: d.output
                onToggled: {
                    var wanted = checked
                    checked = Qt.binding(function() { return d.output })
                    d.send(d.autoSpacing, wanted, d.timeout, d.min, d.max)
                }
            }
            BodyText {
                objectName: "rangeOutputStatus"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: d.statusText()
            }
            ToolButton {
                id: delayButton
                objectName: "rangeDelayButton"
                Layout.preferredWidth: Metrics.iconLarge
                Layout.preferredHeight: Metrics.iconLarge
                contentItem: Picture { name: "Clock"; size: Metrics.iconBox }
                onClicked: d.pickDelay()
            }
        }

        Rectangle {
            objectName: "windowCard"
            visible: !d.autoSpacing
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.barHeight * 2
            radius: Metrics.radius
            color: Theme.flowMenuColor
            // The window reads left to right in every language, each end's
            // text above its own thumb's side.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Metrics.spacing
                RowLayout {
                    Layout.fillWidth: true
                    BodyText {
                        objectName: "rangeMinText"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        horizontalAlignment: Text.AlignHCenter
                        text: Loc.s.rangeMinimum + " " + MeterRules.oneDecimal(d.min) + " " + Loc.s.rangeCentimeter
                    }
                    BodyText {
                        objectName: "rangeMaxText"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        horizontalAlignment: Text.AlignHCenter
                        text: Loc.s.rangeMaximum + " " + MeterRules.oneDecimal(d.max) + " " + Loc.s.rangeCentimeter
                    }
                }
                RangeSlider {
                    id: slider
                    objectName: "rangeSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 400
                    stepSize: 1
                    snapMode: RangeSlider.SnapAlways
                    Component.onCompleted: setValues(d.min, d.max)
                    first.onMoved: d.thumbsMoved()
                    second.onMoved: d.thumbsMoved()
                    first.onPressedChanged: d.thumbsHeld()
                    second.onPressedChanged: d.thumbsHeld()
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
