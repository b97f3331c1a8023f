import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The theme's colours and font for the engine's shared tooltip (the one every
// `ToolTip.text` and `ToolTip.show` uses). The toolkit draws it as a dark
// card whose words take the window's text colour, which the light palette
// makes dark too; here both follow the theme's tooltip pair instead. One per
// window, beside its FocusMark:
//   ToolTipColours {}
Item {
    id: colours
    objectName: "toolTipColours"
    readonly property var tip: ToolTip.toolTip

    function paint() {
        if (!tip)
            return
        tip.font.family = Theme.fontFamily
        if (tip.contentItem)
            tip.contentItem.color = Theme.onTooltip
        if (tip.background) {
            tip.background.color = Theme.tooltip
            tip.background.opacity = 1
        }
    }
    Component.onCompleted: paint()
    onTipChanged: paint()
    Connections {
        target: Theme
        function onPaletteChanged() { colours.paint() }
        function onFontChanged() { colours.paint() }
    }
}
