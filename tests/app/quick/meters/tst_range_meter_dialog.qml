import QtQuick
import QtTest
import Quorvel

// The distance meter's dialog: a tap opens it without sending; its poll asks
// for the whole state a second later and every second, not while a thumb of
// the range slider is held, not while a scene is recorded, never after
// closing; reports set the controls; both thumbs dragged for real send the
// window on release. The window reads left to right in every language, each
// end's text above its own thumb's side.
Item {
    id: scene
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    TestCase {
        name: "RangeMeterDialog"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            metersFixture.setUp(true)
            tile.item = metersFixture.item(41)
        }
        function cleanup() {
            closeDialogs()
            metersFixture.setRecording(false)
            Loc.setLanguage("en")
        }
        function openDialog() {
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "rangeMeterDialog")
            tryCompare(d, "opened", true)
            return d
        }
        function drag(handle, slider, dx) {
            var c = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mousePress(slider, c.x, c.y)
            for (var i = 1; i <= 5; ++i)
                mouseMove(slider, c.x + dx * i / 5, c.y)
        }
        function release(handle, slider) {
            var c = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mouseRelease(slider, c.x, c.y)
        }

        function test_pollAndReports() {
            var d = openDialog()
            compare(metersFixture.sent(), [])
            compare(metersFixture.polls(), [1000])
            metersFixture.tick()
            compare(metersFixture.sent(), ['{"id":41,"com":7}'])
            // The dialog starts at 1..100 and takes the board's values from its report.
            compare(d.min, 1)
            compare(d.max, 100)
            metersFixture.report(41, '{"distance":123,"min":30,"max":200,"output":true,"timeout":90000,"auto":false}')
            compare(d.min, 30)
            compare(d.max, 200)
            compare(findChild(d.contentItem, "rangeDistance").text, "123.0")
            verify(findChild(d.contentItem, "rangeOutputStatus").text.indexOf("1 ") >= 0)
            // While recording the poll sends nothing.
            metersFixture.setRecording(true)
            metersFixture.tick()
            compare(metersFixture.sent().length, 1)
            metersFixture.setRecording(false)
            // Automatic spacing hides the window.
            metersFixture.report(41, '{"auto":true}')
            verify(!findChild(d.contentItem, "windowCard").visible)
            mouseClick(findChild(d.contentItem, "rangeAutoBox"))
            compare(metersFixture.sent()[1], '{"id":41,"com":1,"min":30,"max":200,"auto":false,"output":true,"timeout":90000}')
            // Sending changes nothing until the board reports.
            verify(!findChild(d.contentItem, "windowCard").visible)
            // Closing stops the poll.
            mouseClick(findChild(d.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(metersFixture.polls(), [])
        }

        function test_dragBothThumbs_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_dragBothThumbs(data) {
            Loc.setLanguage(data.language)
            var d = openDialog()
            metersFixture.report(41, '{"distance":50,"min":100,"max":300,"output":true,"timeout":0,"auto":false}')
            var slider = findChild(d.contentItem, "rangeSlider")
            verify(slider.visible)
            compare(slider.first.value, 100)
            compare(slider.second.value, 300)
            metersFixture.clearSent()
            // The maximum at the right whatever the language: on 0..400 the
            // window 100..300 puts the lower thumb in the left half, the upper
            // in the right half, and each end's text above its thumb's half.
            compare(slider.mirrored, false)
            function centre(item) { return item.mapToItem(null, item.width / 2, 0).x }
            var middle = centre(slider)
            var minText = findChild(d.contentItem, "rangeMinText")
            var maxText = findChild(d.contentItem, "rangeMaxText")
            verify(centre(slider.first.handle) < middle && centre(minText) < middle,
                   "min thumb " + centre(slider.first.handle) + ", min text " + centre(minText) + ", middle " + middle)
            verify(centre(slider.second.handle) > middle && centre(maxText) > middle,
                   "max thumb " + centre(slider.second.handle) + ", max text " + centre(maxText) + ", middle " + middle)

            // The lower thumb, to the right.
            drag(slider.first.handle, slider, 60)
            verify(d.dragging)
            verify(d.min > 100)
            metersFixture.tick()
            compare(metersFixture.sent(), [])
            // A report while held moves nothing under the hand.
            var held = d.min
            metersFixture.report(41, '{"min":5,"max":395}')
            compare(d.min, held)
            release(slider.first.handle, slider)
            verify(!d.dragging)
            var low = d.min
            compare(low, Math.trunc(slider.first.value))
            compare(metersFixture.sent(),
                    ['{"id":41,"com":1,"min":' + low + ',"max":300,"auto":false,"output":true,"timeout":0}'])

            // The upper thumb, to the left.
            metersFixture.clearSent()
            drag(slider.second.handle, slider, -60)
            verify(d.dragging)
            metersFixture.tick()
            compare(metersFixture.sent(), [])
            release(slider.second.handle, slider)
            var high = d.max
            verify(high < 300)
            compare(metersFixture.sent(),
                    ['{"id":41,"com":1,"min":' + low + ',"max":' + high + ',"auto":false,"output":true,"timeout":0}'])
            compare(findChild(d.contentItem, "rangeMaxText").text.indexOf(high + ".0") >= 0, true)
            // The poll goes on after the release.
            metersFixture.tick()
            compare(metersFixture.sent()[1], '{"id":41,"com":7}')
        }
    }
}
