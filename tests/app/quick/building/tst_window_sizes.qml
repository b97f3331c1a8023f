import QtQuick
import QtTest
import Quorvel

// The building page in a portrait window of 800 x 1280 and a small one of
// 1024 x 600: every region stays inside the window, every cell inside its
// region, and no value runs past its box (the seven-segment figures of the
// plan's small cells shrink rather than spill over the next cell).
Item {
    id: scene
    width: 800
    height: 1280

    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TextMetrics { id: measured }

    TestCase {
        name: "WindowSizes"
        when: windowShown

        property var page: null

        function initTestCase() { animationClock.setSpeed(10) }
        function cleanupTestCase() { animationClock.setSpeed(1) }

        function cleanup() {
            page = null
            wait(0)
            BuildingTestHooks.signOut()
            Loc.setLanguage("en")
            scene.width = 800
            scene.height = 1280
        }

        function named(item, prefix, into) {
            if (item.objectName && item.objectName.indexOf(prefix) === 0 && item.visible)
                into.push(item)
            for (var i = 0; i < item.children.length; ++i)
                named(item.children[i], prefix, into)
            return into
        }
        function texts(item, into) {
            if (!item.visible)
                return into
            if (item.text !== undefined && item.contentWidth !== undefined && item.font !== undefined
                    && String(item.text).length > 0)
                into.push(item)
            for (var i = 0; i < item.children.length; ++i)
                texts(item.children[i], into)
            return into
        }
        function inside(inner, outer, what) {
            var a = inner.mapToItem(scene, 0, 0)
            var b = outer.mapToItem(scene, 0, 0)
            verify(a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + inner.width <= b.x + outer.width + 1
                   && a.y + inner.height <= b.y + outer.height + 1,
                   what + " at " + a.x + "," + a.y + " " + inner.width + "x" + inner.height)
        }

        // The smallest size meant to be read gives way where it does not fit.
        function test_valueFitsItsBox_data() {
            return [{tag: "roomy", width: 120, height: 60}, {tag: "a plan's cell", width: 22, height: 12},
                    {tag: "tiny", width: 9, height: 6}]
        }
        function test_valueFitsItsBox(data) {
            var px = Metrics.fitPixelSize("28.0°", Theme.sevenSegmentFamily, true, data.width, data.height,
                                          Metrics.fontDisplay * 2, Metrics.fontCaption)
            verify(px >= 1)
            measured.font.family = Theme.sevenSegmentFamily
            measured.font.bold = true
            measured.font.pixelSize = px
            measured.text = "28.0°"
            verify(measured.advanceWidth <= data.width, measured.advanceWidth + " wide at " + px + " px")
            if (data.width >= 120)
                verify(px >= Metrics.fontCaption)
        }

        function test_pageAtSize_data() {
            return [
                {tag: "portrait fa", language: "fa", width: 800, height: 1280, tile: "regionView_"},
                {tag: "small en", language: "en", width: 1024, height: 600, tile: "planRegion_"},
            ]
        }
        function test_pageAtSize(data) {
            Loc.setLanguage(data.language)
            scene.width = data.width
            scene.height = data.height
            verify(BuildingTestHooks.signInFixture(1))
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryVerify(function() { return named(page, data.tile, []).length > 0 })
            verify(placement.settle(page, 10000), "still placing")
            var regions = named(page, data.tile, [])
            for (var r = 0; r < regions.length; ++r) {
                var region = regions[r]
                if (data.tile === "planRegion_")
                    inside(region, scene, region.objectName)
                var cells = named(region, "itemView_", [])
                for (var c = 0; c < cells.length; ++c) {
                    // A cell beyond the rows a region shows is clipped away whole.
                    var at = cells[c].mapToItem(region, 0, 0)
                    if (at.y >= region.height)
                        continue
                    inside(cells[c], region, cells[c].objectName + " in " + region.objectName)
                    var words = texts(cells[c], [])
                    for (var t = 0; t < words.length; ++t) {
                        var w = words[t]
                        if (w.elide !== undefined && w.elide !== Text.ElideNone)
                            continue
                        verify(w.contentWidth <= w.width + 1 || w.wrapMode !== Text.NoWrap,
                               cells[c].objectName + ": \"" + w.text + "\" " + w.contentWidth + " in " + w.width)
                        verify(w.contentHeight <= w.height + 1 || w.wrapMode !== Text.NoWrap,
                               cells[c].objectName + ": \"" + w.text + "\" " + w.contentHeight + " high in " + w.height)
                    }
                }
            }
        }
    }
}
