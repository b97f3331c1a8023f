import QtQuick
import QtTest
import Quorvel

// The item pickers other dialogs open: one item out of candidates, region by
// region (only regions holding a candidate, the first at the start), and the
// appliance picture of an item's tile. With real clicks, in English, Persian
// and Arabic.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component { id: itemSelectorDialog; ItemSelectorDialog {} }
    Component { id: itemViewSelectorDialog; ItemViewSelectorDialog {} }

    TestCase {
        name: "ItemSelectors"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
            regionFixture.addRegion(2, "Kitchen")
            regionFixture.addRegion(3, "Bedroom")
            regionFixture.addRegion(4, "Garage")
            verify(regionFixture.addItem("KEY", 21, 1, "Bed key", 3))
            verify(regionFixture.addItem("KEY", 22, 2, "Hall key", 1))
            verify(regionFixture.addItem("KEY", 23, 3, "Kitchen key", 2))
            verify(regionFixture.addItem("KEY", 24, 4, "Door key", 1))
            verify(regionFixture.addItem("KEY", 25, 5, "Lost key", 9))
            verify(regionFixture.addItem("OUTLET", 30, 6, "Kettle socket", 2))
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
            Loc.setLanguage("en")
        }

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function rowsOf(d) {
            var list = findChild(d.contentItem, "itemSelectorRows")
            var names = []
            for (var i = 0; i < list.count; ++i) {
                list.currentIndex = i
                names.push(list.currentItem.objectName)
            }
            return names
        }

        function test_pickOneItem_data() { return languages() }
        function test_pickOneItem(data) {
            Loc.setLanguage(data.language)
            var d = DialogHost.show(itemSelectorDialog, anchorItem, {title: "Select Key", buildingId: 7,
                                                                     candidates: [21, 22, 23, 24, 25]})
            var spy = createTemporaryObject(spyComponent, scene, {target: d})
            tryCompare(d, "opened", true)
            wait(0)
            compare(d.title, "Select Key")
            var regions = findChild(d.contentItem, "itemSelectorRegions")
            // Only regions that hold a candidate, in the building's order; the
            // candidate of a region outside the building is never listed.
            compare(regions.count, 3)
            compare(regions.displayText, "Hall")
            compare(rowsOf(d), ["itemSelectorRow22", "itemSelectorRow24"])
            var rowList = findChild(d.contentItem, "itemSelectorRows")
            verify(modelTester.watch(rowList.model))
            verify(modelTester.watch(regions.model))

            // Another region through the drop-down.
            mouseClick(regions)
            tryVerify(function() { return regions.popup.opened })
            var kitchen = findChild(regions.popup.contentItem, "itemSelectorRegion1")
            verify(kitchen)
            wait(0)
            mouseClick(kitchen)
            tryVerify(function() { return !regions.popup.visible })
            compare(regions.displayText, "Kitchen")
            compare(d.selectedRegionId, 2)
            compare(rowsOf(d), ["itemSelectorRow23"])
            // The rows changed as rows, the regions not at all.
            compare(modelTester.resets(rowList.model), 0)
            compare(modelTester.resets(regions.model), 0)
            compare(regions.count, 3)

            // A row closes the dialog, then hands its item on.
            mouseClick(findChild(d.contentItem, "itemSelectorRow23"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0].itemId, 23)
            compare(spy.signalArguments[0][0].name, "Kitchen key")
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_closeChoosesNothing() {
            var d = DialogHost.show(itemSelectorDialog, anchorItem,
                                    {title: "Select sensor", buildingId: 7, candidates: [21]})
            var spy = createTemporaryObject(spyComponent, scene, {target: d})
            tryCompare(d, "opened", true)
            compare(findChild(d.contentItem, "itemSelectorRegions").displayText, "Bedroom")
            mouseClick(findChild(d.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(spy.count, 0)
        }

        function test_noCandidates() {
            var d = DialogHost.show(itemSelectorDialog, anchorItem,
                                    {title: "Select Key", buildingId: 7, candidates: []})
            tryCompare(d, "opened", true)
            compare(findChild(d.contentItem, "itemSelectorRegions").count, 0)
            compare(findChild(d.contentItem, "itemSelectorRows").count, 0)
        }

        function test_pickAPicture_data() { return languages() }
        function test_pickAPicture(data) {
            Loc.setLanguage(data.language)
            var item = ItemObjects.forItem(7, 30)
            var d = DialogHost.show(itemViewSelectorDialog, anchorItem, {item: item})
            var spy = createTemporaryObject(pictureSpyComponent, scene, {target: d})
            tryCompare(d, "opened", true)
            wait(0)
            compare(d.title, data.language === "fa" ? "انتخاب تصویر آیتم" : "Select item icon")
            // Entries run in the reading direction: the first at the start.
            var first = findChild(d.contentItem, "itemViewEntry0")
            var second = findChild(d.contentItem, "itemViewEntry1")
            compare(first.mapToItem(d.contentItem, 0, 0).x < second.mapToItem(d.contentItem, 0, 0).x, !Loc.isRtl)
            mouseClick(findChild(d.contentItem, "itemViewEntry3"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(spy.count, 1)
            compare(DisplaySettings.itemView(7, 30), 3)

            // The same again keeps one entry; reset removes it.
            d = DialogHost.show(itemViewSelectorDialog, anchorItem, {item: item})
            tryCompare(d, "opened", true)
            wait(0)
            mouseClick(findChild(d.contentItem, "itemViewEntry3"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(DisplaySettings.itemView(7, 30), 3)
            d = DialogHost.show(itemViewSelectorDialog, anchorItem, {item: item})
            tryCompare(d, "opened", true)
            wait(0)
            mouseClick(findChild(d.contentItem, "itemViewReset"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(DisplaySettings.itemView(7, 30), -1)
        }

        function test_pictureCloseChangesNothing() {
            var d = DialogHost.show(itemViewSelectorDialog, anchorItem, {item: ItemObjects.forItem(7, 30)})
            var spy = createTemporaryObject(pictureSpyComponent, scene, {target: d})
            tryCompare(d, "opened", true)
            mouseClick(findChild(d.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(spy.count, 0)
            compare(DisplaySettings.itemView(7, 30), -1)
        }
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "selected" }
    }
    Component {
        id: pictureSpyComponent
        SignalSpy { signalName: "selected" }
    }
}
