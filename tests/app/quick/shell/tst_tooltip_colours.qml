import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The shared tooltip reads in both palettes: its words and card are the
// theme's tooltip pair, not the window's text colour on a dark card.
Item {
    id: scene
    width: 400
    height: 300

    ToolTipColours {}

    Button {
        id: button
        anchors.centerIn: parent
        text: "?"
    }

    TestCase {
        name: "ToolTipColours"
        when: windowShown

        function cleanup() {
            button.ToolTip.hide()
            Theme.setDark(true)
        }

        function test_tipFollowsThePalette_data() {
            return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
        }
        function test_tipFollowsThePalette(data) {
            Theme.setDark(data.dark)
            button.ToolTip.show("tip")
            var tip = button.ToolTip.toolTip
            tryVerify(function() { return tip.visible })
            verify(Qt.colorEqual(tip.contentItem.color, Theme.onTooltip), String(tip.contentItem.color))
            verify(Qt.colorEqual(tip.background.color, Theme.tooltip), String(tip.background.color))
        }
    }
}
