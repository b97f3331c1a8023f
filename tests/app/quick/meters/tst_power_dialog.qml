import QtQuick
import QtTest
import Quorvel

// The voltage manager's dialog: a read request at opening and every 3
// seconds, none while a scene is recorded; reports redraw the line voltage,
// the sources and the wheels (a limit below the wheel's range is not taken);
// the confirm button sends only the touched limits as their distance from
// 220 V, in every language.
Item {
    id: scene
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component { id: powerDialog; PowerDialog {} }

    TestCase {
        name: "PowerDialog"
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
        }
        function cleanup() {
            closeDialogs()
            metersFixture.setRecording(false)
            Loc.setLanguage("en")
        }
        function openDialog() {
            var d = DialogHost.show(powerDialog, scene, {item: metersFixture.item(43)})
            verify(d)
            tryCompare(d, "opened", true)
            return d
        }
        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_poll() {
            var d = openDialog()
            compare(metersFixture.sent(), ['{"id":43,"com":17}'])
            compare(metersFixture.polls(), [3000])
            metersFixture.tick()
            metersFixture.tick()
            compare(metersFixture.sent().length, 3)
            metersFixture.report(43, '{"line":221,"main":230,"backup":221.5,"powerInUse":2,"high":245,"low":175}')
            compare(findChild(d.contentItem, "powerLine").text, "221")
            compare(findChild(d.contentItem, "sourceValue_main").text, "230.0")
            compare(findChild(d.contentItem, "sourceValue_backup").text, "221.5")
            compare(findChild(d.contentItem, "sourceLabel_backup").color, Theme.success)
            compare(findChild(d.contentItem, "sourceLabel_main").color, Theme.textColor)
            compare(d.high, 245)
            compare(d.low, 175)
            // 225 is below the high wheel: the dialog keeps its limit.
            metersFixture.report(43, '{"high":225}')
            compare(d.high, 245)
            d.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(metersFixture.polls(), [])
        }

        function test_noPollWhileRecording() {
            metersFixture.setRecording(true)
            var d = openDialog()
            metersFixture.tick()
            metersFixture.tick()
            compare(metersFixture.sent(), [])
            metersFixture.setRecording(false)
            metersFixture.tick()
            compare(metersFixture.sent(), ['{"id":43,"com":17}'])
        }

        function test_confirmSendsTouchedLimits_data() { return languages_data() }
        function test_confirmSendsTouchedLimits(data) {
            Loc.setLanguage(data.language)
            var d = openDialog()
            metersFixture.report(43, '{"high":240,"low":180}')
            metersFixture.clearSent()
            var confirm = findChild(d, "powerConfirm")
            verify(!confirm.visible)
            // Touching the high wheel without turning it: its limit is sent.
            var high = findChild(d.contentItem, "highWheel")
            mouseClick(high)
            tryVerify(function() { return confirm.visible })
            // Turning the low wheel to 175 with real drags.
            var low = findChild(d.contentItem, "lowWheel")
            compare(low.value, 180)
            mouseDrag(low, low.width / 2, low.height / 2, 0, 40 * 5 + 20)
            tryVerify(function() { return low.value < 180 && !low.moving }, 5000)
            var picked = low.value
            mouseClick(confirm)
            compare(metersFixture.sent(), ['{"id":43,"com":3,"volt":20}',
                                           '{"id":43,"com":4,"volt":' + (220 - picked) + '}'])
            verify(!confirm.visible)
        }
    }
}
