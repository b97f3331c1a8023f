import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// Every tile of a region can be reached: a region card shows whole cells
// only (never a sliver of the next), a card on the floor plan lies clear of
// the side bar, and the region dialog, opened from the card, brings every
// item of a ten-item region into view and under the pointer, upright and
// lying, left to right and right to left.
Item {
    id: scene
    width: 600
    height: 960

    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TestCase {
        name: "RegionReach"
        when: windowShown

        property var page: null

        // Only where the wheel's flicks and the dialogs' fades end is checked.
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
        function findAll(item, prefix, out) {
            if (item.objectName.indexOf(prefix) === 0)
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                findAll(item.children[i], prefix, out)
            return out
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            if (page && page.regionDialog)
                page.regionDialog.close()
            page = null
            wait(0)
            BuildingTestHooks.signOut()
            Loc.setLanguage("en")
            scene.width = 600
            scene.height = 960
        }

        function openPage(data) {
            Loc.setLanguage(data.language)
            scene.width = data.width
            scene.height = data.height
            verify(BuildingTestHooks.signInFixture(1))
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryVerify(function() { return findNamed(page, data.tile) !== null })
            waitForPlaced(page)
            return findNamed(page, data.tile)
        }

        function layouts() {
            return [
                {tag: "portrait en", language: "en", width: 600, height: 960, tile: "regionView_202"},
                {tag: "portrait fa", language: "fa", width: 600, height: 960, tile: "regionView_202"},
                {tag: "landscape en", language: "en", width: 1280, height: 720, tile: "planRegion_202"},
                {tag: "landscape fa", language: "fa", width: 1280, height: 720, tile: "planRegion_202"},
                {tag: "landscape ar", language: "ar", width: 1280, height: 720, tile: "planRegion_202"},
            ]
        }

        function test_cardsShowWholeCells_data() { return layouts() }
        function test_cardsShowWholeCells(data) {
            var tile = openPage(data)
            var cards = findAll(page, data.width > data.height ? "planRegion_" : "regionView_", [])
            verify(cards.length > 0)
            var partial = []
            for (var c = 0; c < cards.length; ++c) {
                var cells = findAll(cards[c], "itemView_", [])
                for (var i = 0; i < cells.length; ++i) {
                    if (!cells[i].visible)
                        continue
                    var p = cells[i].mapToItem(cards[c], 0, 0)
                    if (p.x < -0.5 || p.y < -0.5 || p.x + cells[i].width > cards[c].width + 0.5
                            || p.y + cells[i].height > cards[c].height + 0.5)
                        partial.push(cards[c].objectName + "/" + cells[i].objectName)
                }
            }
            compare(partial, [])
        }

        function test_planCardsLieClearOfTheBar_data() { return layouts().slice(2) }
        function test_planCardsLieClearOfTheBar(data) {
            openPage(data)
            // The first floor's hall is placed at the plan's right edge.
            page.pageModel.selectFloor(102)
            tryVerify(function() { return findNamed(page, "planRegion_204") !== null })
            waitForPlaced(page)
            var bar = findNamed(page, "quickAccessBarSide")
            verify(bar)
            var b = bar.mapToItem(scene, 0, 0)
            var cards = findAll(page, "planRegion_", [])
            verify(cards.length > 0)
            for (var c = 0; c < cards.length; ++c) {
                var p = cards[c].mapToItem(scene, 0, 0)
                var clear = p.x + cards[c].width <= b.x + 0.5 || p.x >= b.x + bar.width - 0.5
                verify(clear, cards[c].objectName + " lies under the bar")
                verify(p.x >= -0.5 && p.x + cards[c].width <= scene.width + 0.5, cards[c].objectName)
                verify(p.y >= -0.5 && p.y + cards[c].height <= scene.height + 0.5, cards[c].objectName)
            }
        }

        // A card lies on the plan itself, its hall at the plan's right edge too.
        function test_planCardsLieOnThePlan_data() { return layouts().slice(2) }
        function test_planCardsLieOnThePlan(data) {
            openPage(data)
            page.pageModel.selectFloor(102)
            tryVerify(function() { return findNamed(page, "planRegion_204") !== null })
            waitForPlaced(page)
            var plan = findNamed(page, "floorPlan")
            verify(plan && plan.width > 0)
            var top = plan.mapToItem(scene, 0, 0)
            var cards = findAll(page, "planRegion_", [])
            verify(cards.length > 0)
            for (var c = 0; c < cards.length; ++c) {
                var p = cards[c].mapToItem(scene, 0, 0)
                verify(p.x >= top.x - 0.5 && p.x + cards[c].width <= top.x + plan.width + 0.5, cards[c].objectName)
                verify(p.y >= top.y - 0.5 && p.y + cards[c].height <= top.y + plan.height + 0.5, cards[c].objectName)
            }
        }

        // A name cut short on a plan card shows whole as the pointer rests on its cell.
        function test_planCellNameInAHoverTip_data() { return layouts().slice(2) }
        function test_planCellNameInAHoverTip(data) {
            var tile = openPage(data)
            var cells = findAll(tile, "itemView_", [])
            var cut = null
            for (var i = 0; i < cells.length && !cut; ++i) {
                var name = findNamed(cells[i], "itemName")
                if (cells[i].visible && name && name.truncated)
                    cut = cells[i]
            }
            verify(cut, "no name cut short on the plan card")
            var tip = findNamed(cut, "itemNameTip")
            verify(tip)
            mouseMove(cut, cut.width / 2, cut.height / 2)
            tryVerify(function() { return tip.ToolTip.toolTip.visible }, 5000)
            compare(tip.ToolTip.toolTip.text, cut.name)
            mouseMove(scene, 1, 1)
            tryVerify(function() { return !tip.ToolTip.toolTip.visible }, 5000)
        }

        // On the plan a full card's cells cover it: its name above them
        // opens the region, and a cell is still its item's.
        function test_planCardOpensFromItsName_data() { return layouts().slice(2) }
        function test_planCardOpensFromItsName(data) {
            var tile = openPage(data)
            var light = findNamed(tile, "itemView_item_101")
            verify(light && light.visible)
            var before = BuildingTestHooks.sentCount()
            mouseClick(light)
            compare(BuildingTestHooks.sentCount(), before + 1)
            verify(BuildingTestHooks.sent()[before].indexOf("COMM_BR_SEND_TELEGRAM") === 0)
            verify(page.regionDialog === null || !page.regionDialog.visible)

            // The name reads along the card's top edge, above every cell.
            var name = findNamed(tile, "regionBandName")
            verify(name && name.visible)
            compare(name.text, "Kitchen")
            var cells = findAll(tile, "itemView_", [])
            for (var i = 0; i < cells.length; ++i)
                if (cells[i].visible)
                    verify(cells[i].mapToItem(tile, 0, 0).y >= name.mapToItem(tile, 0, name.height).y - 0.5,
                           cells[i].objectName)
            before = BuildingTestHooks.sentCount()
            mouseClick(tile, tile.width / 2, 3)
            tryVerify(function() { return page.regionDialog !== null && page.regionDialog.opened })
            compare(page.regionDialog.regionId, 202)
            compare(BuildingTestHooks.sentCount(), before)
        }

        function test_everyItemReachable_data() { return layouts() }
        function test_everyItemReachable(data) {
            var tile = openPage(data)
            // Beside the cells: the card's bottom edge.
            mouseClick(tile, tile.width / 2, tile.height - 1)
            tryVerify(function() { return page.regionDialog !== null && page.regionDialog.opened })
            var d = page.regionDialog
            compare(d.regionId, 202)
            var grid = findNamed(d.contentItem, "regionDialogGrid")
            verify(grid)
            // The cells are scrolled to where the grid has placed them.
            waitForPlaced(grid)
            compare(grid.columns, data.width > data.height ? 5 : 3)
            var cells = findAll(grid, "regionCell_item_", [])
            // More than a region card holds.
            verify(cells.length >= 10, "cells: " + cells.length)
            // With the region's groups and remotes, every cell of the model is drawn.
            compare(findAll(grid, "regionCell_", []).length, d.model.cellCount)
            var reached = []
            for (var i = 0; i < cells.length; ++i) {
                var cell = cells[i]
                // Scroll with the wheel until the whole cell is in view.
                for (var step = 0; step < 40; ++step) {
                    var p = cell.mapToItem(grid, 0, 0)
                    if (p.y >= -0.5 && p.y + cell.height <= grid.height + 0.5)
                        break
                    mouseWheel(grid, grid.width / 2, grid.height / 2, 0, p.y < 0 ? 120 : -120)
                    // The wheel flicks: measure once the grid has come to rest.
                    tryVerify(function() { return !grid.moving }, 5000)
                }
                var q = cell.mapToItem(grid, 0, 0)
                verify(q.y >= -0.5 && q.y + cell.height <= grid.height + 0.5, cell.objectName + " out of view")
                var view = findNamed(cell, "regionItemTile")
                verify(view, cell.objectName)
                var spy = createTemporaryObject(spyComponent, scene, {target: view})
                mouseClick(view)
                compare(spy.count, 1, cell.objectName)
                // A kind's tap may open its own dialog: back to the region
                // (itself a dialog of the host).
                var open = DialogHost.openDialogs
                for (var k = open.length - 1; k >= 0; --k)
                    if (open[k] !== d)
                        open[k].close()
                reached.push(cell.objectName)
                if (!d.opened) {
                    // A music zone's tap leaves the region for its page, and
                    // the closed region dialog goes: open it again.
                    tryVerify(function() { return page.regionDialog === null })
                    mouseClick(tile, tile.width / 2, tile.height - 1)
                    tryVerify(function() { return page.regionDialog !== null && page.regionDialog.opened })
                    d = page.regionDialog
                    grid = findNamed(d.contentItem, "regionDialogGrid")
                    waitForPlaced(grid)
                    cells = findAll(grid, "regionCell_item_", [])
                }
                tryVerify(function() { return DialogHost.openDialogs.length === 1 && DialogHost.openDialogs[0] === d })
            }
            compare(reached.length, cells.length)
        }
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "tapped" }
    }
}
