import QtQuick
import QtTest
import Quorvel

// The stairs of the app bar list the floors, each as a row inside the
// window, and a click on a row shows that floor's regions, upright and
// lying, in Persian and English.
Item {
    id: scene
    width: 600
    height: 960

    // The window's mark of the keyboard's focus, as the client's window has it.
    FocusMark { id: focusMark }

    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TestCase {
        name: "FloorPicker"
        when: windowShown

        property var page: null

        // Only where the dialogs' fades end is checked.
        function initTestCase() { animationClock.setSpeed(10) }
        function cleanupTestCase() { animationClock.setSpeed(1) }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function waitForPlaced(item) {
            verify(placement.settle(item, 10000), "still placing the children of " + item)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            page = null
            wait(0)
            BuildingTestHooks.signOut()
            Loc.setLanguage("en")
            scene.width = 600
            scene.height = 960
        }

        function test_rowsSwitchTheFloor_data() {
            return [
                {tag: "portrait en", language: "en", width: 600, height: 960, tile: "regionView_"},
                {tag: "portrait fa", language: "fa", width: 600, height: 960, tile: "regionView_"},
                {tag: "landscape en", language: "en", width: 1280, height: 720, tile: "planRegion_"},
                {tag: "landscape fa", language: "fa", width: 1280, height: 720, tile: "planRegion_"},
            ]
        }
        function test_rowsSwitchTheFloor(data) {
            Loc.setLanguage(data.language)
            scene.width = data.width
            scene.height = data.height
            verify(BuildingTestHooks.signInFixture(1))
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryVerify(function() { return findNamed(page, data.tile + "202") !== null })
            waitForPlaced(page)
            verify(findNamed(page, data.tile + "204") === null)

            verify(modelTester.watch(page.pageModel.floors))
            var stairs = findNamed(page, "floorButton")
            verify(stairs && stairs.visible)
            mouseClick(stairs)
            var picker = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                picker = open.length > 0 ? open[open.length - 1] : null
                return picker !== null && picker.objectName === "pickerDialog" && picker.opened
            })
            compare(picker.title, Loc.s.selectFloor)
            waitForPlaced(picker.contentItem)
            // One row per floor, each with its name, inside the window.
            var names = []
            for (var i = 0; i < 2; ++i) {
                var row = findChild(picker.contentItem, "pickerRow" + i)
                verify(row, "row " + i)
                verify(row.visible && row.width > 40 && row.height > 20, "row " + i + " drawn")
                var p = row.mapToItem(scene, 0, 0)
                verify(p.x >= 0 && p.y >= 0 && p.x + row.width <= scene.width && p.y + row.height <= scene.height,
                       "row " + i + " in the window")
                names.push(row.text)
            }
            compare(names, ["Ground floor", "First floor"])

            // A click on the first floor's row: the picker closes and the
            // page shows that floor's regions.
            mouseClick(findChild(picker.contentItem, "pickerRow1"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(page.pageModel.selectedFloorId, 102)
            tryVerify(function() { return findNamed(page, data.tile + "204") !== null })
            verify(findNamed(page, data.tile + "202") === null)
            compare(modelTester.resets(page.pageModel.floors), 0)
        }

        function openPicker() {
            mouseClick(findNamed(page, "floorButton"))
            var picker = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                picker = open.length > 0 ? open[open.length - 1] : null
                return picker !== null && picker.objectName === "pickerDialog" && picker.opened
            })
            waitForPlaced(picker.contentItem)
            return picker
        }

        function test_keyboardChoosesTheFloor() {
            verify(BuildingTestHooks.signInFixture(1))
            page = createTemporaryObject(pageComponent, scene)
            tryVerify(function() { return findNamed(page, "regionView_202") !== null })
            waitForPlaced(page)

            // Down reaches the first row, Down again the second, each marked;
            // Up goes back, Enter chooses.
            var picker = openPicker()
            var first = findChild(picker.contentItem, "pickerRow0")
            var second = findChild(picker.contentItem, "pickerRow1")
            keyClick(Qt.Key_Down)
            tryVerify(function() { return first.activeFocus })
            keyClick(Qt.Key_Down)
            tryVerify(function() { return second.activeFocus })
            tryVerify(function() { return focusMark.ring.visible })
            var at = second.mapToItem(focusMark.ring.parent, 0, 0)
            verify(focusMark.ring.x <= at.x && focusMark.ring.y <= at.y
                   && focusMark.ring.x + focusMark.ring.width >= at.x + second.width
                   && focusMark.ring.y + focusMark.ring.height >= at.y + second.height, "the mark is around the row")
            keyClick(Qt.Key_Up)
            tryVerify(function() { return first.activeFocus })
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(page.pageModel.selectedFloorId, 102)

            // Escape closes it choosing nothing.
            picker = openPicker()
            keyClick(Qt.Key_Down)
            tryVerify(function() { return findChild(picker.contentItem, "pickerRow0").activeFocus })
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(page.pageModel.selectedFloorId, 102)
        }
    }
}
