import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The settings rows the LED strip and the stair dialogs share: presence
// control, the effect, step delay, time-out, switch-off delay and the levels
// (or colours) for presence and absence. Each change is one configuration
// telegram; the rows show what the board reports.
//   LedSettings { item: d.item; anchorItem: d.contentItem; direct: true; levels: "brightness" }
Column {
    id: root
    property LedStripObject item
    property Item anchorItem: null
    // Program mode hides the step delay, the time-out and the levels.
    property bool direct: true
    // "brightness", "color" or "" (no level rows).
    property string levels: "brightness"
    readonly property ledSettings s: item !== null ? item.led : noSettings
    property ledSettings noSettings

    width: parent ? parent.width : 0
    spacing: Metrics.spacing

    // Each picker is told the configuration key its answer sets.
    Component {
        id: durationPicker
        PersianTimePickerDialog {
            property string key
            onResult: t => LedStrips.setConfig(root.item, key, DialogRules.timeToMilliseconds(t))
        }
    }
    Component {
        id: levelPicker
        SliderPickerDialog {
            property string key
            min: 0
            max: 100
            onResult: v => LedStrips.setConfig(root.item, key, v)
        }
    }
    Component {
        id: colorPicker
        ColorPickerDialog {
            property string key
            onResult: c => LedStrips.setConfig(root.item, key, c)
        }
    }
    Component {
        id: effectPicker
        PickerDialog {
            title: Loc.s.pixelSelectEffect
            onSelected: effect => LedStrips.setConfig(root.item, "effect", Number(effect))
        }
    }

    function pickDuration(key, value, fields) {
        var props = {key: key, time: DialogRules.timeFromMilliseconds(value)}
        for (var k in fields)
            props[k] = fields[k]
        DialogHost.show(durationPicker, root.anchorItem, props)
    }

    function pickLevel(presence) {
        if (root.levels === "brightness")
            DialogHost.show(levelPicker, root.anchorItem, {
                key: presence ? "onBr" : "offBr",
                title: presence ? Loc.s.pixelPresenceLevel : Loc.s.pixelAbsenceLevel,
                value: presence ? root.s.onBr : root.s.offBr
            })
        else
            DialogHost.show(colorPicker, root.anchorItem, {
                key: presence ? "onColor" : "offColor",
                color: presence ? root.s.onColorText : root.s.offColorText
            })
    }

    // The strip's effects (at most twenty), keyed by their index.
    readonly property ChoiceListModel effects: ChoiceListModel {
        choices: {
            var list = []
            for (var i = 0; i < root.s.effectsCount && i < 20; ++i)
                list.push({key: String(i), label: Loc.s.pixelEffectTitle.arg(i + 1)})
            return list
        }
    }
    function pickEffect() {
        DialogHost.show(effectPicker, root.anchorItem, {model: root.effects})
    }

    ItemDialogButton {
        objectName: "ledSmartControl"
        width: root.width
        icon: Picture { name: root.item !== null && root.s.sensorState === 1 ? "Checked" : "Cancel" }
        text: Loc.s.pixelSmartControl
        action: function() { LedStrips.setConfig(root.item, "sensorState", root.item !== null && root.s.sensorState === 1 ? 0 : 1) }
    }
    ItemDialogButton {
        objectName: "ledEffect"
        visible: root.item !== null && root.s.effectsCount > 0
        width: root.width
        icon: Picture { name: "Effect" }
        text: root.item !== null ? Loc.s.pixelEffectTitle.arg(root.s.effect + 1) : ""
        action: function() { root.pickEffect() }
    }
    ItemDialogButton {
        objectName: "ledStepDelay"
        visible: root.direct
        width: root.width
        icon: Picture { name: "StairSpeed" }
        text: Loc.s.pixelStepDelay + ": " + LedStrips.durationText(root.item !== null ? root.s.stepDelay : 0)
        action: function() { root.pickDuration("stepDelay", root.s.stepDelay, {hasHour: false, hasMilliSecond: true}) }
    }
    ItemDialogButton {
        objectName: "ledTimeout"
        visible: root.direct
        width: root.width
        icon: Picture { name: "Clock" }
        text: Loc.s.pixelTimeout + ": " + LedStrips.durationText(root.item !== null ? root.s.timeout : 0)
        action: function() { root.pickDuration("timeout", root.s.timeout, {}) }
    }
    ItemDialogButton {
        objectName: "ledDeactive"
        width: root.width
        icon: Picture { name: "Invisible" }
        text: Loc.s.pixelDeactiveTime + ": " + LedStrips.durationText(root.item !== null ? root.s.deactiveTime : 0)
        action: function() { root.pickDuration("deactive", root.s.deactiveTime, {hasHour: false, hasMinutes: false}) }
    }
    Repeater {
        model: root.direct && root.levels !== "" && root.item !== null ? [false, true] : []
        ItemDialogButton {
            required property bool modelData
            objectName: modelData ? "ledPresenceLevel" : "ledAbsenceLevel"
            width: root.width
            action: function() { root.pickLevel(modelData) }
            child: RowLayout {
                spacing: Metrics.spacing
                Item { Layout.preferredWidth: Metrics.gapIndent }
                Picture {
                    Layout.preferredWidth: Metrics.iconButton
                    Layout.preferredHeight: Metrics.iconButton
                    name: modelData ? "MotionOn" : "MotionOff"
                }
                Label {
                    visible: root.levels === "brightness"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: (modelData ? root.s.onBr : root.s.offBr) + " %"
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                Rectangle {
                    visible: root.levels === "color"
                    Layout.preferredWidth: Metrics.swatch
                    Layout.preferredHeight: Metrics.swatch
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    radius: Metrics.radiusSmall
                    color: modelData ? root.s.onColorText : root.s.offColorText
                    border.width: Metrics.hairline
                    border.color: Theme.divider
                }
            }
        }
    }
}
