import QtQuick
import QtTest
import Quorvel

// A person opens a building, taps the kitchen's light and sees it switch
// when the board reports back. The page lives in a visible scene beside the
// (invisible) TestCase.
Item {
    id: scene
    width: 600
    height: 960

    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TestCase {
        name: "BuildingPageTap"
        when: windowShown

        property var page: null

        // Only where the region dialog's fades end is checked.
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

        // Positioners, layouts and views place their children in the polish
        // pass before a frame: wait until none below `item` has one pending.
        function waitForPlaced(item) {
            verify(placement.settle(item, 10000), "still placing the children of " + item)
        }

        function init() {
            verify(BuildingTestHooks.signInFixture(1))
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryVerify(function() { return findNamed(page, "itemView_item_101") !== null })
            // The tiles are clicked where the page's grids have placed them.
            waitForPlaced(page)
        }
        function cleanup() {
            // The page (a temporary object) goes with the test; let it go now.
            page = null
            wait(0)
            BuildingTestHooks.signOut()
        }

        function test_openingAsksTheBoard() {
            var sent = BuildingTestHooks.sent()
            verify(sent.length >= 2)
            compare(sent[0].split(" ")[0], "COMM_SYS_NET_DEVICES")
            verify(sent.some(function(s) { return s.indexOf("COMM_BR_GET_ALL_ITEM_STATES") === 0 }))
        }

        function test_tapSwitchesTheLightWhenTheBoardReports() {
            var cell = findNamed(page, "itemView_item_101")
            verify(!cell.lit)
            var before = BuildingTestHooks.sentCount()
            mouseClick(cell)
            compare(BuildingTestHooks.sentCount(), before + 1)
            var telegram = BuildingTestHooks.sent()[before]
            compare(telegram.split(" ")[0], "COMM_BR_SEND_TELEGRAM")
            var body = JSON.parse(telegram.substring(telegram.indexOf(" ") + 1))
            compare(body.packets.length, 1)
            compare(body.packets[0].id, 101)
            compare(body.packets[0].st, 1)
            // Not switched until the board says so.
            verify(!findNamed(page, "itemView_item_101").lit)
            verify(BuildingTestHooks.report(1, 101, 1))
            tryVerify(function() { return findNamed(page, "itemView_item_101").lit })
            // A second tap switches it off again.
            mouseClick(findNamed(page, "itemView_item_101"))
            var off = BuildingTestHooks.sent()[BuildingTestHooks.sentCount() - 1]
            compare(JSON.parse(off.substring(off.indexOf(" ") + 1)).packets[0].st, 0)
        }

        // A long press on a cell is the item's long action (the light's
        // dialog), and the release after it taps nothing; nor does a press
        // released outside the cell.
        function test_longPressAndAPressLeavingTheCell() {
            var cell = findNamed(page, "itemView_item_101")
            var before = BuildingTestHooks.sentCount()
            // Whether a telegram since `from` switched the light (the dialog
            // itself asks the board for the light's state).
            function switched(from) {
                return BuildingTestHooks.sent().slice(from).some(function(s) {
                    if (s.indexOf("COMM_BR_SEND_TELEGRAM") !== 0)
                        return false
                    return JSON.parse(s.substring(s.indexOf(" ") + 1)).packets.some(function(p) {
                        return p.st !== undefined
                    })
                })
            }
            mousePress(cell)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(cell)
            compare(DialogHost.openDialogs[0].objectName, "swlDialog")
            verify(!switched(before))
            DialogHost.openDialogs[0].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            before = BuildingTestHooks.sentCount()
            mousePress(cell)
            mouseMove(cell, cell.width + 20, cell.height / 2, -1, Qt.LeftButton)
            mouseRelease(cell, cell.width + 20, cell.height / 2)
            compare(BuildingTestHooks.sentCount(), before)
            compare(DialogHost.openDialogs.length, 0)
        }

        // From the keyboard a cell is a tap with Space or Enter, the long
        // press with Shift; other keys go on to the page.
        function test_keysOnAFocusedCell() {
            var cell = findNamed(page, "itemView_item_101")
            cell.forceActiveFocus(Qt.TabFocusReason)
            verify(cell.visualFocus)
            var before = BuildingTestHooks.sentCount()
            keyClick(Qt.Key_A)
            compare(BuildingTestHooks.sentCount(), before)
            keyClick(Qt.Key_Space)
            compare(BuildingTestHooks.sentCount(), before + 1)
            keyClick(Qt.Key_Enter)
            compare(BuildingTestHooks.sentCount(), before + 2)
            compare(DialogHost.openDialogs.length, 0)
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            compare(DialogHost.openDialogs[0].objectName, "swlDialog")
            // The dialog took the focus: the mark leaves the cell.
            tryVerify(function() { return !cell.visualFocus })
            DialogHost.openDialogs[0].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        // A group's cell leaves Enter and Space to its region tile, as it
        // leaves a tap: the region opens, and nothing is switched.
        function test_keysOnAGroupCellOpenTheRegion() {
            var cell = findNamed(page, "itemView_group_302")
            verify(cell)
            cell.forceActiveFocus(Qt.TabFocusReason)
            verify(cell.visualFocus)
            verify(page.regionDialog === null)
            keyClick(Qt.Key_Space)
            tryVerify(function() { return page.regionDialog !== null && page.regionDialog.opened }, 5000)
            verify(!BuildingTestHooks.sent().some(function(s) {
                return s.indexOf("COMM_BR_SEND_TELEGRAM") === 0 && s.indexOf("\"st\"") >= 0
            }))
        }

        // The top bar's link badge (Wi-Fi while the board answers on the
        // local network) acts on nothing when pressed: no command, no dialog.
        // Pointed at or tapped, it says in words how the board is reached,
        // and follows the board's link.
        function test_linkBadgeSaysWhatItShows() {
            Loc.setLanguage("en")
            var badge = findNamed(page, "mainBoardLink")
            verify(badge && badge.visible)
            compare(badge.badge, "warning")
            compare(badge.tip, Loc.s.linkNone)
            mouseMove(badge, badge.width / 2, badge.height / 2)
            tryVerify(function() { return badge.tipShown })
            mouseMove(scene, 5, scene.height / 2)
            tryVerify(function() { return !badge.tipShown })

            verify(BuildingTestHooks.unlinkMainBoard(1) > 0)
            tryCompare(badge, "badge", "wifi")
            compare(badge.tip, Loc.s.linkLocal)
            var before = BuildingTestHooks.sentCount()
            mouseClick(badge)
            tryVerify(function() { return badge.tipShown })
            compare(BuildingTestHooks.sentCount(), before)
            compare(DialogHost.openDialogs.length, 0)
            Loc.setLanguage("fa")
        }

        function test_tapOnTheTileOpensTheRegion() {
            var tile = findNamed(page, "regionView_202")
            verify(tile)
            // The dialog is made the first time a region opens.
            verify(page.regionDialog === null)
            // Below the cells: the bottom edge of the tile.
            mouseClick(tile, tile.width / 2, tile.height - 4)
            // It starts over the tile, about its size, and grows from there
            // into the window's middle.
            var tileCentre = tile.mapToItem(scene, tile.width / 2, tile.height / 2)
            var sceneCentre = Qt.point(scene.width / 2, scene.height / 2)
            function drawn() {
                var panel = page.regionDialog.background
                var a = panel.mapToItem(scene, 0, 0)
                var b = panel.mapToItem(scene, panel.width, panel.height)
                return {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, width: b.x - a.x}
            }
            function apart(p, q) { return Math.sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)) }
            var first = drawn()
            verify(apart(first, tileCentre) < 0.25 * apart(sceneCentre, tileCentre),
                   "starts at " + first.x + "," + first.y)
            verify(first.width < tile.width * 1.5, "starts " + first.width + " wide")
            tryVerify(function() { return page.regionDialog.opened })
            var last = drawn()
            verify(apart(last, sceneCentre) < 1.5, "ends at " + last.x + "," + last.y)
            fuzzyCompare(last.width, page.regionDialog.width, 0.5)
            compare(page.regionDialog.regionId, 202)
            compare(page.regionDialog.title, "Kitchen")
            // Only its close button closes it, not a tap beside it.
            mouseClick(scene, 5, 5)
            verify(page.regionDialog.opened)
            page.regionDialog.close()
            // Closed, the host lets it go.
            tryVerify(function() { return page.regionDialog === null || !page.regionDialog.visible })
        }
    }
}
