import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The dialog of a touch-key panel: its keys with their captions (scene keys
// pick their scenes), then the LED colours and night brightness of the keys
// and the logo (logo rows on boards of version 33 and below only) and the two
// rows that send every value again, to this panel or to every panel of its
// region. Every choice is sent at once.
//   Component { id: touchKeyToggleDialog; TouchKeyToggleDialog {} }
//   DialogHost.show(touchKeyToggleDialog, anItem, {item: panelObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property TouchKeyToggleObject panel: item as TouchKeyToggleObject
    readonly property touchKeyToggleState st: panel !== null ? panel.state : noState
    property touchKeyToggleState noState
    readonly property bool hasLogo: panel !== null && st.hasLogo

    Component {
        id: colorPicker
        ColorPickerDialog {
            property int config
            onResult: c => Climate.touchKeyOption(d.item, config, c)
        }
    }
    function pickColor(config, start, opener) { DialogHost.show(colorPicker, opener, {config: config, color: start}) }
    Component {
        id: brightnessPicker
        SliderPickerDialog {
            property int config
            min: 0
            max: 100
            onResult: v => Climate.touchKeyOption(d.item, config, v)
        }
    }
    function pickBrightness(config, title, start, opener) {
        DialogHost.show(brightnessPicker, opener, {config: config, title: title, value: start})
    }

    objectName: "touchKeyToggleDialog"

    content: Item {
        TouchKeyToggleView {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            item: d.item
            showNames: true
        }
    }

    // Implicit size: the row gives its trailing control its implicit width.
    component Swatch: Rectangle {
        objectName: "colorSwatch"
        implicitWidth: Metrics.buttonSmall
        implicitHeight: Metrics.iconBox
        radius: Metrics.radiusSmall
        border.width: Metrics.hairline
        border.color: Theme.divider
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.touchKeyStatusPage
            ItemDialogButton {
                id: logoColorRow
                objectName: "touchKeyLogoColor"
                visible: d.hasLogo
                icon: Picture { name: "ColorWheel"; size: Metrics.iconButton }
                text: Loc.s.touchKeyLogoColor
                trailing: Swatch { color: d.panel !== null ? d.st.logoColor : Theme.off }
                action: function() { d.pickColor(3, d.st.logoColor, logoColorRow) }
            }
            ItemDialogButton {
                id: onColorRow
                objectName: "touchKeyOnColor"
                icon: Picture { name: "ColorWheel"; size: Metrics.iconButton }
                text: Loc.s.touchKeyOnColor
                trailing: Swatch { color: d.panel !== null ? d.st.onColor : Theme.off }
                action: function() { d.pickColor(1, d.st.onColor, onColorRow) }
            }
            ItemDialogButton {
                id: offColorRow
                objectName: "touchKeyOffColor"
                icon: Picture { name: "ColorWheel"; size: Metrics.iconButton }
                text: Loc.s.touchKeyOffColor
                trailing: Swatch { color: d.panel !== null ? d.st.offColor : Theme.off }
                action: function() { d.pickColor(2, d.st.offColor, offColorRow) }
            }
            ItemDialogButton {
                id: keyBrightnessRow
                objectName: "touchKeyBrightness"
                icon: Picture { name: "DimmerHalf"; size: Metrics.iconButton }
                text: " " + Loc.s.touchKeyNightBrightness + " : " + (d.panel !== null ? d.st.keyBrightness : 0) + " %"
                action: function() {
                    d.pickBrightness(4, Loc.s.touchKeyBrightnessTitle, d.st.keyBrightness, keyBrightnessRow)
                }
            }
            ItemDialogButton {
                id: logoBrightnessRow
                objectName: "touchKeyLogoBrightness"
                visible: d.hasLogo
                icon: Picture { name: "DimmerHalf"; size: Metrics.iconButton }
                text: " " + Loc.s.touchKeyLogoNightBrightness + " : " + (d.panel !== null ? d.st.logoBrightness : 0) + " %"
                action: function() {
                    d.pickBrightness(5, Loc.s.touchKeyLogoBrightnessTitle, d.st.logoBrightness, logoBrightnessRow)
                }
            }
            ItemDialogButton {
                objectName: "touchKeySaveAll"
                icon: Picture { name: "Checked"; size: Metrics.iconButton }
                text: Loc.s.touchKeySaveAll
                action: function() { Climate.touchKeyApply(d.item, true) }
            }
            ItemDialogButton {
                objectName: "touchKeySaveRegion"
                icon: Picture { name: "Checked"; size: Metrics.iconButton }
                text: Loc.s.touchKeySaveRegion
                action: function() { Climate.touchKeyApply(d.item, false) }
            }
        }
    ]
}
