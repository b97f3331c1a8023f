import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The active pixels of one program step: a two-thumb slider with whole-pixel
// stops and buttons that move each end by one pixel, keeping at least one
// pixel between the ends (a press that may not act changes nothing). Done
// answers (start, end); closing otherwise answers nothing.
//   Component { id: range; PixelRangePickerDialog { onResult: r => ... r.start ... r.end } }
//   DialogHost.show(range, anItem, {lowerLimit: 0, upperLimit: 9, start: 2, end: 5})
BaseDialogStructure {
    id: d
    objectName: "pixelRangePicker"

    property real lowerLimit: 0
    property real upperLimit: 0
    property real start: 0
    property real end: 0
    signal result(var range)

    title: Loc.s.pixelAdjustPixels
    // The width is the row's. Tall enough for both columns of buttons below
    // the header: at 170 the minus buttons lay outside the dialog, out of reach.
    sizeRow: DialogSizes.PixelRange
    portraitSize: Qt.size(0, Metrics.barHeight + 3 * Metrics.rowHeight + 2 * Metrics.padding)
    landscapeSize: portraitSize

    function press(button) {
        var r = LedStrips.rangeStep({lower: d.lowerLimit, upper: d.upperLimit, start: d.start, end: d.end}, button)
        d.start = r.start
        d.end = r.end
    }

    // The one-pixel steps: the toolkit's flat button drew its sign dark on
    // the dark dialog.
    component StepButton: Button {
        id: stepButton
        implicitWidth: Metrics.rowHeight
        implicitHeight: Metrics.rowHeight
        contentItem: Label {
            text: stepButton.text
            color: Theme.textColor
            font.pixelSize: Metrics.fontTitle
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Metrics.radiusSmall
            color: stepButton.pressed ? Theme.divider : Theme.surfaceRaised
        }
    }

    leftBar: [
        ToolButton {
            objectName: "pixelRangeDone"
            contentItem: Picture { name: "Checked"; size: Metrics.iconBox }
            onClicked: d.answer(function(v) { d.result(v) }, {start: Math.floor(d.start), end: Math.floor(d.end)})
        }
    ]

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        // Left to right in every language.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        spacing: Metrics.spacing
        ColumnLayout {
            StepButton { objectName: "pixelStartPlus"; text: Loc.s.pixelPlus; onClicked: d.press("startPlus") }
            Label {
                objectName: "pixelStartText"
                Layout.alignment: Qt.AlignHCenter
                text: Math.floor(d.start)
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            StepButton { objectName: "pixelStartMinus"; text: Loc.s.pixelMinus; onClicked: d.press("startMinus") }
        }
        RangeSlider {
            id: slider
            objectName: "pixelRangeSlider"
            Layout.fillWidth: true
            from: d.lowerLimit
            to: Math.max(d.upperLimit, d.lowerLimit + 1)
            stepSize: 1
            snapMode: RangeSlider.SnapAlways
            first.value: Math.max(d.lowerLimit, Math.min(d.start, d.upperLimit))
            second.value: Math.max(d.lowerLimit, Math.min(d.end, d.upperLimit))
            first.onMoved: d.start = first.value
            second.onMoved: d.end = second.value
        }
        ColumnLayout {
            StepButton { objectName: "pixelEndPlus"; text: Loc.s.pixelPlus; onClicked: d.press("endPlus") }
            Label {
                objectName: "pixelEndText"
                Layout.alignment: Qt.AlignHCenter
                text: Math.floor(d.end)
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            StepButton { objectName: "pixelEndMinus"; text: Loc.s.pixelMinus; onClicked: d.press("endMinus") }
        }
    }
}
