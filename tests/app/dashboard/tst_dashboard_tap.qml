import QtQuick
import QtTest
import Quorvel

// The building list with real mouse events: a tap on a building opens it on
// "/building" over the list; a building the user may not open shows the
// warning and stays on the list; the arrow alone expands a tile.
Item {
    id: root
    width: 1000
    height: 700

    FocusMark { id: focusMark }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: Component { DashboardPage { backgroundWork: false } }
    }

    TestCase {
        name: "DashboardTap"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function open(withOffice) {
            verify(dashboardFixture.signInSample(withOffice))
            loader.active = true
            tryVerify(function () { return findChild(loader.item, "buildingTile_1") !== null })
            // The tiles are clicked where the list's grid has placed them.
            waitForItemPolished(findChild(loader.item, "buildingGrid"))
        }

        function cleanup() { loader.active = false }

        function test_tapOpensBuilding() {
            open(true)
            const tile = findChild(loader.item, "buildingTile_1")
            mouseClick(tile, tile.width / 2, 26)
            compare(Router.current, "/building")
            compare(Router.stack, ["/dashboard", "/building"])
            compare(dashboardFixture.selectedBuildingId(), 1)
        }

        function test_keyboardOpensBuilding() {
            open(true)
            // Tab walks the page in reading order until it reaches the first
            // building; its mark shows; Enter opens it.
            const tile = findChild(loader.item, "buildingTile_1")
            for (let i = 0; i < 30 && !tile.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(tile.activeFocus, "Tab never reached the building")
            tryVerify(function () { return focusMark.ring.visible })
            const at = tile.mapToItem(focusMark.ring.parent, 0, 0)
            verify(focusMark.ring.x <= at.x && focusMark.ring.x + focusMark.ring.width >= at.x + tile.width)
            // The next Tab goes on inside the tile (its expand button), not past it.
            keyClick(Qt.Key_Tab)
            verify(findChild(tile, "expandButton").activeFocus)
            keyClick(Qt.Key_Return) // a focused button takes Enter as Space
            tryVerify(function () { return findChild(tile, "buildingDetails").visible })
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(tile.activeFocus)
            keyClick(Qt.Key_Return)
            compare(Router.current, "/building")
            compare(dashboardFixture.selectedBuildingId(), 1)
        }

        function test_refusedBuildingShowsWarning() {
            open(false)
            const tile = findChild(loader.item, "buildingTile_2")
            mouseClick(tile, tile.width / 2, 26)
            tryVerify(function () { return loader.item.accessWarning.opened })
            compare(Router.current, "/dashboard")
            compare(dashboardFixture.selectedBuildingId(), 0)
        }

        function test_arrowExpandsOnly() {
            open(true)
            const tile = findChild(loader.item, "buildingTile_1")
            const details = findChild(tile, "buildingDetails")
            verify(!details.visible)
            const arrow = findChild(tile, "expandButton")
            mouseClick(arrow)
            tryVerify(function () { return details.visible })
            compare(Router.current, "/dashboard") // the arrow does not open the building
            mouseClick(arrow)
            tryVerify(function () { return !details.visible })
        }

        function test_refreshChangesTilesInPlace() {
            open(true)
            const buildings = loader.item.controller.buildings
            verify(modelTester.watch(buildings))
            compare(buildings.count, 2)
            const tile = findChild(loader.item, "buildingTile_1")
            const arrow = findChild(tile, "expandButton")
            mouseClick(arrow)
            const details = findChild(tile, "buildingDetails")
            tryVerify(function () { return details.visible })
            // A renamed building keeps its tile, open as it was.
            verify(dashboardFixture.renameBuilding(1, "Renamed home"))
            loader.item.controller.refresh()
            compare(findChild(tile, "buildingName").text, "Renamed home")
            compare(findChild(loader.item, "buildingTile_1"), tile)
            verify(details.visible)
            // A building gone takes only its own tile.
            verify(dashboardFixture.dropBuilding(2))
            loader.item.controller.refresh()
            compare(buildings.count, 1)
            tryVerify(function () { return findChild(loader.item, "buildingTile_2") === null })
            compare(findChild(loader.item, "buildingTile_1"), tile)
            compare(modelTester.resets(buildings), 0)
        }
    }
}
