import QtQuick
import QtTest
import Quorvel

// The structure editor page: its three tabs switch by real clicks and name
// the title; the floors, regions and items tabs show the building's tiles;
// the back arrow opens the building page with a fresh route stack.
Item {
    id: scene
    width: 1000
    height: 800

    Component {
        id: pageComponent
        BuildingManagerPage {
            width: scene.width
            height: scene.height
            buildingId: 7
        }
    }

    TestCase {
        name: "StructurePage"
        when: windowShown

        function init() {
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
            regionFixture.addRegion(2, "Kitchen")
            verify(regionFixture.addItem("KEY", 21, 1, "Hall key", 1))
            verify(regionFixture.addItem("KEY", 22, 2, "Kitchen key", 2))
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
        }

        function test_tabsAndBack() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page)
            page.editor.reload()
            var title = findChild(page, "structureTitle")
            compare(title.text, Loc.s.structureEditPrefix + Loc.s.structureFloor + Loc.s.structureEditSuffix)

            mouseClick(findChild(page, "structureTab2"))
            tryCompare(page, "tab", 2)
            compare(title.text, Loc.s.structureEditPrefix + Loc.s.structureItem + Loc.s.structureEditSuffix)
            tryVerify(function() { return findChild(page, "itemTile_21") !== null })
            verify(findChild(page, "itemCard_2") !== null)

            mouseClick(findChild(page, "structureTab0"))
            tryCompare(page, "tab", 0)

            // The item dialog starts from the stored name and the item's region.
            mouseClick(findChild(page, "structureTab2"))
            tryCompare(page, "tab", 2)
            var tile = findChild(page, "itemTile_22")
            tryVerify(function() { return tile.visible && tile.width > 0 })
            // The item's own tile content, passive: the press is the editor's.
            verify(tile.hasThumbnail)
            var thumbnail = findChild(tile, "itemTileThumbnail")
            verify(thumbnail.visible)
            // The picture takes the tile but for the name row, which names the item.
            verify(placement.settle(tile, 10000))
            verify(thumbnail.height > tile.height / 2, "picture " + thumbnail.height + " of " + tile.height)
            compare(tile.name, "Kitchen key")
            mouseClick(tile)
            tryCompare(DialogHost.openDialogs, "length", 1)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            compare(findChild(d.contentItem, "itemNameField").text, "Kitchen key")
            compare(d.regionId, 2)
            compare(findChild(d.contentItem, "itemRegionChoice").currentText, "Kitchen")
            d.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            Router.replaceAll("/dashboard")
            Router.push("/buildingManager")
            mouseClick(findChild(page, "structureBack"))
            tryCompare(Router, "current", "/building")
            compare(Router.stack, ["/building"])
        }
    }
}
