import QtQuick
import QtTest
import Quorvel

// The runner's own smoke test: the module loads, its singletons answer, and
// a real mouse click reaches an item of the scene. A TestCase is invisible
// itself, so the scene under test lives in a visible sibling item.
Item {
    width: 400
    height: 300

    MouseArea {
        id: area
        anchors.fill: parent
        property int clicks: 0
        onClicked: clicks++
    }

    TestCase {
        name: "RootNavigation"
        when: windowShown

        function test_moduleAndClicks() {
            verify(Loc.text("ok").length > 0)
            mouseClick(area, 10, 10)
            compare(area.clicks, 1)
        }
    }
}
