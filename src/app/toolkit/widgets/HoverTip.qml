import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// The tooltip of the button it is put in, while the pointer rests on the
// button: gone when the pointer leaves, after a few seconds, and at a press
// (until the pointer leaves and comes back; a press may open a dialog over
// the button, and the button then never hears that the pointer left).
//   ToolButton { HoverTip { text: Loc.s.help } }
Item {
    id: tip
    property string text
    readonly property T.AbstractButton control: parent as T.AbstractButton
    property bool dismissed: false

    objectName: "hoverTip"
    anchors.fill: parent
    // Shown and hidden here rather than bound: the shared tooltip writes its
    // own visibility back, which would end a binding.
    readonly property bool wanted: control !== null && control.hovered && !dismissed && text.length > 0
    ToolTip.delay: 600
    ToolTip.timeout: 4000
    onWantedChanged: {
        if (wanted)
            ToolTip.show(text)
        else
            ToolTip.hide()
    }

    Connections {
        target: tip.control
        function onPressedChanged() {
            if (tip.control.pressed)
                tip.dismissed = true
        }
        function onHoveredChanged() {
            if (!tip.control.hovered)
                tip.dismissed = false
        }
    }
}
