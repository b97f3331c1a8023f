import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// One step of a light program in the editor: its title with copy and delete,
// the active pixels (a two-thumb slider from the row's first to its last
// pixel and the range picker), start, direction, interval, transmission type,
// level and the status change. Every change goes through the editor.
//   PixelStepCard { editor: d; row: rowMap; step: d.p.rows[i]; stepIndex: i; number: k }
Rectangle {
    id: card
    property var editor
    property var row: ({})
    property var step: ({})
    property int stepIndex: 0
    property int number: 1
    property int revision: 0
    readonly property var s: revision >= 0 ? Object.assign({}, step) : step
    readonly property bool dim: s !== undefined && s.onBr !== undefined
    readonly property string type: editor ? editor.type : ""
    readonly property int first: row.pixelStart
    readonly property int last: row.pixelStart + row.pixelCount - 1

    color: Theme.surfaceRaised
    radius: Metrics.radiusSmall
    implicitHeight: body.implicitHeight + 2 * Metrics.spacing

    function line(label, value) { return label + " : " + value }

    Column {
        id: body
        x: Metrics.spacing
        y: Metrics.spacing
        width: card.width - 2 * Metrics.spacing
        spacing: Metrics.spacing / 2

        RowLayout {
            width: parent.width
            Label {
                Layout.fillWidth: true
                text: Loc.s.pixelEffect.arg(card.number)
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            ToolButton {
                objectName: "pixelStepCopy"
                text: Loc.s.pixelCopy
                onClicked: card.editor.copyStep(card.stepIndex)
            }
            ToolButton {
                objectName: "pixelStepDelete"
                contentItem: Picture { name: "Delete"; size: Metrics.iconSmall }
                onClicked: card.editor.deleteStep(card.stepIndex)
            }
        }
        Label {
            text: Loc.s.pixelActivePixels
            color: Theme.muted
            font.pixelSize: Metrics.fontSmall
        }
        RowLayout {
            width: parent.width
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            ToolButton {
                objectName: "pixelStepRange"
                contentItem: Picture { name: "Settings"; size: Metrics.iconSmall }
                onClicked: card.editor.pickRange(card.step, card.row)
            }
            Label {
                objectName: "pixelStepMin"
                text: card.s.min
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
            RangeSlider {
                id: range
                objectName: "pixelStepSlider"
                Layout.fillWidth: true
                from: card.first
                to: Math.max(card.last, card.first + 1)
                stepSize: 1
                snapMode: RangeSlider.SnapAlways
                first.value: Math.max(card.first, Math.min(card.s.min, card.last))
                second.value: Math.max(card.first, Math.min(card.s.max, card.last))
                first.onMoved: card.editor.set(card.step, "min", Math.floor(first.value))
                second.onMoved: card.editor.set(card.step, "max", Math.floor(second.value))
            }
            Label {
                objectName: "pixelStepMax"
                text: card.s.max
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
        }
        Button {
            objectName: "pixelStepOffset"
            width: parent.width
            text: Loc.s.pixelActiveAfter.arg(LedStrips.durationText(card.s.dOn))
            onClicked: card.editor.pickDuration(card.step, "dOn")
        }
        Button {
            objectName: "pixelStepDirection"
            width: parent.width
            text: card.line(Loc.s.pixelDirection, card.s.dir === 0 ? Loc.s.pixelDirect : Loc.s.pixelReverse)
            onClicked: card.editor.set(card.step, "dir", card.s.dir === 1 ? 0 : 1)
        }
        Button {
            objectName: "pixelStepInterval"
            width: parent.width
            text: card.line(Loc.s.pixelInterval, LedStrips.durationText(card.s.dur))
            onClicked: card.editor.pickDuration(card.step, "dur")
        }
        Button {
            objectName: "pixelStepTransmission"
            width: parent.width
            text: card.line(Loc.s.pixelTransmissionType, card.s.tr === 0 ? Loc.s.pixelContinuous
                                                          : card.s.tr === 1 ? Loc.s.pixelMomentary : Loc.s.pixelComet)
            onClicked: card.editor.pickTransmission(card.step)
        }
        Button {
            objectName: "pixelStepLevel"
            visible: card.type === "dim" || card.type === "rgb"
            width: parent.width
            text: card.dim ? card.line(Loc.s.pixelActiveBrightness, card.s.onBr + " %") : Loc.s.pixelActiveColor
            onClicked: card.dim ? card.editor.pickLevel(card.step, "onBr", Loc.s.pixelActiveBrightness)
                                : card.editor.pickColor(card.step, "onColor", true)
            Rectangle {
                visible: !card.dim
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: Metrics.spacing
                width: Metrics.swatchLarge
                height: Metrics.swatchLarge
                color: card.dim ? Theme.off : LedStrips.colorOf(card.s.onColor)
                border.width: Metrics.hairline
                border.color: Theme.divider
            }
        }
        Rectangle {
            width: parent.width
            height: change.implicitHeight + 2 * Metrics.spacing
            color: "transparent"
            radius: Metrics.radiusSmall
            border.width: Metrics.hairline
            border.color: Theme.divider
            Column {
                id: change
                x: Metrics.spacing
                y: Metrics.spacing
                width: parent.width - 2 * Metrics.spacing
                spacing: Metrics.spacing / 2
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: Loc.s.pixelStatusChange
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Switch {
                        objectName: "pixelStepStatusChange"
                        checked: card.s.dOff !== 0
                        onToggled: card.editor.set(card.step, "dOff", card.s.dOff === 0 ? 20 : 0)
                    }
                }
                Button {
                    objectName: "pixelStepChangeLevel"
                    visible: card.s.dOff > 0 && (card.type === "dim" || card.type === "rgb")
                    width: parent.width
                    text: card.dim ? card.line(Loc.s.pixelChangeBrightness, card.s.offBr + " %") : Loc.s.pixelChangeColor
                    onClicked: card.dim ? card.editor.pickLevel(card.step, "offBr", Loc.s.pixelChangeBrightness)
                                        : card.editor.pickColor(card.step, "offColor", true)
                }
                Button {
                    objectName: "pixelStepChangeAfter"
                    visible: card.s.dOff > 0
                    width: parent.width
                    text: Loc.s.pixelChangeAfter.arg(LedStrips.durationText(card.s.dOff))
                    onClicked: card.editor.pickDuration(card.step, "dOff")
                }
                Button {
                    objectName: "pixelStepRepeatDelay"
                    visible: card.s.dOff > 0
                    width: parent.width
                    text: card.line(Loc.s.pixelRepeatDelay, LedStrips.durationText(card.s.rd))
                    onClicked: card.editor.pickDuration(card.step, "rd")
                }
                Button {
                    objectName: "pixelStepRepeat"
                    visible: card.s.dOff > 0
                    width: parent.width
                    text: card.line(Loc.s.pixelRepeat, Loc.s.pixelRepetitions.arg(card.s.rc))
                    onClicked: card.editor.pickCount(card.step, "rc", Loc.s.pixelEnterRepeatTimes)
                }
            }
        }
    }
}
