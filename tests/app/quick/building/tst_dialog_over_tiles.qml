import QtQuick
import QtTest
import Quorvel

// An item dialog opened from the region dialog lies over other tiles of the
// region: a tap on the dialog's own control switches the dialog's item and
// reaches no tile under it (no telegram for them, no dialog of theirs), for
// every kind whose dialog is switched by a tap on its picture and for a
// group's dialog, in English and Persian.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component { id: regionDialog; RegionDialog {} }

    TestCase {
        name: "DialogOverTiles"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
            Loc.setLanguage("en")
        }

        // The region's first cell is the one under test; every other place of
        // the grid holds a light, which a tap would switch (a telegram).
        function fillRegion(kind) {
            if (kind === "group") {
                verify(regionFixture.addItem("SW_LIGHT", 11, 1, "Lamp A", 1))
                verify(regionFixture.addItem("SW_LIGHT", 12, 2, "Lamp B", 1))
                regionFixture.addGroup(40, "Hall group", 11, [11, 12], 1)
            } else {
                verify(regionFixture.addItem(kind, 10, 1, "Tested", 1))
            }
            // Switched lights act on what their board last reported; the lamp
            // shows while no program is.
            regionFixture.report(10, '{"st":0,"hasSchedule":false}')
            regionFixture.report(11, '{"st":0}')
            for (var i = 0; i < 14; ++i)
                verify(regionFixture.addItem("SW_LIGHT", 50 + i, 10 + i, "Filler " + i, 1))
        }

        function tileUnder(region, item) {
            var grid = findChild(region.contentItem, "regionDialogGrid")
            var centre = item.mapToItem(grid.contentItem, item.width / 2, item.height / 2)
            var cells = grid.contentItem.children[0].children
            for (var i = 0; i < cells.length; ++i) {
                var c = cells[i]
                if (c.objectName.indexOf("regionCell_") === 0 && centre.x >= c.x && centre.x < c.x + c.width
                        && centre.y >= c.y && centre.y < c.y + c.height)
                    return c
            }
            return null
        }

        function test_tapReachesOnlyTheDialog_data() {
            var kinds = [{kind: "SW_LIGHT", cell: "regionCell_item_10", control: "swlDialogLamp", ids: [10]},
                         {kind: "Fan", cell: "regionCell_item_10", control: "fanDialogFan", ids: [10]},
                         {kind: "OUTLET", cell: "regionCell_item_10", control: "outletDialogSocket", ids: [10]},
                         {kind: "STAIR", cell: "regionCell_item_10", control: "stairDialogPicture", ids: [10]},
                         {kind: "Pixel", cell: "regionCell_item_10", control: "pixelDialogStrip", ids: [10]},
                         {kind: "group", cell: "regionCell_group_40", control: "swlDialogLamp", ids: [11, 12]}]
            var rows = []
            for (var l of ["en", "fa"])
                for (var k of kinds)
                    rows.push({tag: k.kind + "_" + l, language: l, kind: k.kind, cell: k.cell,
                               control: k.control, ids: k.ids})
            return rows
        }
        function test_tapReachesOnlyTheDialog(data) {
            Loc.setLanguage(data.language)
            fillRegion(data.kind)
            var region = DialogHost.show(regionDialog, anchorItem, {buildingId: 7, regionId: 1, revealDelay: 0})
            verify(region)
            tryCompare(region, "opened", true)
            wait(0)

            // A long press opens a tile's dialog whatever a tap on it does.
            var cell = findChild(region.contentItem, data.cell)
            mousePress(cell)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 }, 5000)
            mouseRelease(cell)
            var dialog = DialogHost.openDialogs[1]
            tryCompare(dialog, "opened", true)
            var control = findChild(dialog.contentItem, data.control)
            verify(control.visible)
            verify(tileUnder(region, control) !== null, "the control lies over a tile")
            regionFixture.clearSent()

            mouseClick(control)
            // The dialog's items are switched, one telegram each, and nothing else.
            var sent = regionFixture.sent()
            var ids = []
            for (var i = 0; i < sent.length; ++i) {
                var m = sent[i].match(/"id":(\d+)/g)
                for (var j = 0; m && j < m.length; ++j)
                    ids.push(Number(m[j].slice(5)))
            }
            compare(ids, data.ids)
            // No dialog of a tile under it opened either.
            compare(DialogHost.openDialogs.length, 2)
        }
    }
}
