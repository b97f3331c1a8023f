import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// A button's hover tip: shown while the pointer rests on the button, gone
// when the pointer leaves and at a press, and not back after the release
// until the pointer has left and come back (a press may have opened a dialog
// over the button). Real pointer moves and presses.
Item {
    id: scene
    width: 400
    height: 300

    ToolButton {
        id: button
        x: 150
        y: 150
        width: 46
        height: 46
        hoverEnabled: true
        HoverTip { id: tip; text: "Help" }
    }

    TestCase {
        name: "HoverTip"
        when: windowShown

        function shown() { return tip.ToolTip.toolTip.visible && tip.ToolTip.toolTip.text === "Help" }

        function init() {
            mouseMove(scene, 10, 10)
            tryVerify(function() { return !tip.ToolTip.toolTip.visible })
        }

        function test_showsWhileTheButtonIsHovered() {
            mouseMove(button, 20, 20)
            tryVerify(shown)
            mouseMove(scene, 10, 10)
            verify(!tip.wanted)
            tryVerify(function() { return !tip.ToolTip.toolTip.visible })
        }

        function test_aPressHidesItUntilThePointerComesBack() {
            mouseMove(button, 20, 20)
            tryVerify(shown)
            mousePress(button, 20, 20)
            verify(!tip.wanted)
            tryVerify(function() { return !tip.ToolTip.toolTip.visible })
            mouseRelease(button, 20, 20)
            mouseMove(button, 22, 22)
            verify(!tip.wanted)
            tryVerify(function() { return !tip.ToolTip.toolTip.visible })
            mouseMove(scene, 10, 10)
            mouseMove(button, 20, 20)
            tryVerify(shown)
        }

        function test_goesAwayByItself() {
            compare(tip.ToolTip.timeout, 4000)
        }
    }
}
