import QtQuick
import QtTest
import Quorvel

// Placing a region by tapping its floor plan in the editor's region dialog:
// a tap on the drawn plan moves the working place (the marker's top-left
// corner lands on the tap), a tap beside the plan changes nothing, and
// nothing is saved until the save button. Real clicks, in three languages.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: regionDialog; StructureRegionDialog {} }
    StructureEditorModel { id: editor; buildingId: 7 }

    TestCase {
        name: "RegionPlacementTap"
        when: windowShown

        function init() {
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
            editor.reload()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
            Loc.setLanguage("en")
        }

        function test_tapPlaces_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_tapPlaces(data) {
            Loc.setLanguage(data.language)
            var d = DialogHost.show(regionDialog, anchorItem, {editor: editor, regionId: 1, name: "Hall",
                                                               placed: false})
            tryCompare(d, "opened", true)
            var area = findChild(d.contentItem, "regionPlacement")
            verify(area)
            placement.settle(area, 10000)
            var marker = findChild(area, "structureMarker")
            // Never placed: no marker.
            compare(marker.visible, false)

            // The middle of the drawn plan.
            var drawn = area.drawn
            verify(drawn.width > 0 && drawn.height > 0)
            mouseClick(area, drawn.x + drawn.width / 2, drawn.y + drawn.height / 2)
            tryCompare(d, "placed", true)
            fuzzyCompare(d.placeX, 0.5, 0.01)
            fuzzyCompare(d.placeY, 0.5, 0.01)
            tryCompare(marker, "visible", true)
            fuzzyCompare(marker.x, drawn.x + drawn.width / 2, 1)
            fuzzyCompare(marker.y, drawn.y + drawn.height / 2, 1)
            fuzzyCompare(marker.width, area.width / 10, 0.01)

            // The plan's top-left corner is (0, 0).
            mouseClick(area, drawn.x + 1, drawn.y + 1)
            tryVerify(function() { return d.placeX < 0.02 && d.placeY < 0.02 })

            // Beside the drawn plan (the plan is square here, the area is not): nothing moves.
            var beforeX = d.placeX, beforeY = d.placeY
            if (drawn.x > 2)
                mouseClick(area, drawn.x / 2, area.height / 2)
            else
                mouseClick(area, area.width / 2, drawn.y / 2)
            wait(50)
            compare(d.placeX, beforeX)
            compare(d.placeY, beforeY)
            // Nothing reached the region before a save: it keeps its stored place.
            compare(editor.regionPlace(1).x, 0)
            compare(editor.regionPlace(1).y, 0)
        }
    }
}
