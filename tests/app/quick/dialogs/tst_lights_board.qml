import QtQuick
import QtTest
import Quorvel

// A dimmer and a switched light on an emulated board over loopback UDP: the
// ring's release reaches the board and the board's report moves the ring;
// a one-step schedule made with turned wheels is kept by the board, listed,
// fetched in full and deleted again. Pages are swiped, wheels dragged, in
// English and Persian.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }

    TestCase {
        name: "LightsBoard"
        when: windowShown

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }

        function init() {
            Loc.setLanguage("en")
            verify(lightsFixture.startBoard(), lightsFixture.boardError())
            lightsFixture.setScheduleClock("2026-01-15T10:00:00")
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            tile.item = null
            lightsFixture.tearDown()
            lightsFixture.setScheduleClock("")
            Loc.setLanguage("en")
        }

        function openDialog() {
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        function newest(objectName) {
            tryVerify(function() {
                var open = DialogHost.openDialogs
                return open.length > 0 && open[open.length - 1].objectName === objectName
                       && open[open.length - 1].opened
            }, 5000)
            var open = DialogHost.openDialogs
            return open[open.length - 1]
        }

        // Packets of the given command that reached the board.
        function reached(com) {
            return lightsFixture.sent().filter(function(s) { return JSON.parse(s).com === com })
        }

        // Swipes the item dialog's pager towards the reading direction's next page.
        function swipeTo(d, index) {
            var swipe = findChild(d.contentItem, "itemDialogSwipe")
            for (var guard = 0; guard < 6 && swipe.currentIndex !== index; ++guard) {
                var forward = index > swipe.currentIndex
                // The next page lies to the right in English, to the left in Persian and Arabic.
                var towardsStart = forward !== Loc.isRtl
                var from = towardsStart ? 0.8 : 0.2
                mouseDrag(swipe, swipe.width * from, swipe.height / 2, (towardsStart ? -0.6 : 0.6) * swipe.width, 0)
                tryVerify(function() { return !swipe.moving })
            }
            compare(swipe.currentIndex, index)
            var page = d.pages[index]
            tryVerify(function() { return Math.abs(page.mapToItem(swipe, 0, 0).x) < 1 })
        }

        // Turns a wheel by dragging it, `cells` values on (negative: back), a
        // few cells a drag, pausing before each release so that it snaps
        // without flicking on. The drag goes the drag threshold further: the
        // wheel only follows the pointer once it has passed it.
        function turn(wheel, cells) {
            var target = wheel.currentIndex + cells
            var cell = wheel.height / wheel.visibleItemCount
            for (var guard = 0; guard < 40 && wheel.currentIndex !== target; ++guard) {
                var n = Math.max(-3, Math.min(3, target - wheel.currentIndex))
                var x = wheel.width / 2
                var y = n > 0 ? wheel.height - cell / 4 : cell / 4
                var dy = -(n * cell + (n > 0 ? 1 : -1) * Qt.styleHints.startDragDistance)
                mousePress(wheel, x, y)
                for (var k = 1; k <= 6; ++k)
                    mouseMove(wheel, x, y + dy * k / 6, 10, Qt.LeftButton)
                mouseRelease(wheel, x, y + dy, Qt.LeftButton, Qt.NoModifier, 150)
                tryVerify(function() { return !wheel.moving })
            }
            compare(wheel.currentIndex, target)
        }

        function test_dimmerRingReachesTheBoard_data() { return languages() }

        function test_dimmerRingReachesTheBoard(data) {
            Loc.setLanguage(data.language)
            tile.item = lightsFixture.light(21)
            var d = openDialog()
            compare(d.objectName, "dimmerDialog")
            var ring = findChild(d.contentItem, "dimmerRing")
            // The full state asked at opening comes back from the board.
            tryCompare(ring, "value", 40, 10000, lightsFixture.boardLog())
            var a = (150 + 87.6 / 100 * 240) * Math.PI / 180, b = (150 + 20 / 100 * 240) * Math.PI / 180
            var cx = ring.width / 2, cy = ring.height / 2
            mousePress(ring, cx + ring.radius * Math.cos(b), cy + ring.radius * Math.sin(b))
            mouseMove(ring, cx + ring.radius * Math.cos((a + b) / 2), cy + ring.radius * Math.sin((a + b) / 2), -1, Qt.LeftButton)
            mouseMove(ring, cx + ring.radius * Math.cos(a), cy + ring.radius * Math.sin(a), -1, Qt.LeftButton)
            mouseRelease(ring, cx + ring.radius * Math.cos(a), cy + ring.radius * Math.sin(a))
            tryVerify(function() { return reached(2).length === 1 }, 10000, lightsFixture.boardLog())
            compare(reached(2)[0], '{"id":21,"com":2,"st":1,"br":88}')
            // The board's report, not the release, keeps the ring and lights the tile.
            tryCompare(findChild(tile, "dimmerPicture"), "name", "DimmerMax", 10000)
            tryCompare(ring, "value", 88)
        }

        function test_scheduleKeptByTheBoard_data() { return languages() }

        function test_scheduleKeptByTheBoard(data) {
            Loc.setLanguage(data.language)
            tile.item = lightsFixture.light(22)
            var d = openDialog()
            compare(d.objectName, "swlDialog")
            // The board answers the long press's question for the schedule
            // names: it keeps schedules, so the programs page follows the sensor page.
            tryVerify(function() { return d.pages.length === 2 }, 10000, lightsFixture.boardLog())
            swipeTo(d, 1)
            tryVerify(function() { return d.showScheduleView })
            var programs = d.pages[1]
            verify(findChild(d.contentItem, "noProgramText").visible)
            mouseClick(findChild(programs, "addProgramButton"))
            var state = newest("scheduleStateDialog")
            compare(state.schedule.name, "1436000")
            mouseClick(findChild(state.contentItem, "scheduleToggle_st_1"))
            mouseClick(findChild(state, "scheduleNextButton"))

            var time = newest("scheduleTimeDialog")
            mouseClick(findChild(time.contentItem, "weekDay_2"))
            var hours = findChild(time.contentItem, "hourWheel")
            var minutes = findChild(time.contentItem, "minuteWheel")
            tryVerify(function() { return hours.ready && minutes.ready })
            turn(hours, 7)
            turn(hours, -1)
            turn(minutes, 30)
            compare(time.timeText, "6:30")
            mouseClick(findChild(time, "scheduleNextButton"))
            mouseClick(findChild(newest("twoButtonsDialog").contentItem, "twoButtonsButton1"))
            tryVerify(function() { return reached(27).length === 1 }, 10000, lightsFixture.boardLog())
            compare(reached(27)[0], '{"id":22,"com":27,"name":"1436000","isOn":true,'
                    + '"first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1},'
                    + '"next":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":2,"hasNext":false}')

            // The board lists it; fetched, it comes back whole.
            tryVerify(function() { return findChild(programs, "programButton0") !== null }, 10000, lightsFixture.boardLog())
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(findChild(programs, "programButton0"))
            tryVerify(function() { return findChild(d.contentItem, "scheduleFirstText").text.length > 0 }, 10000)
            compare(reached(26), ['{"id":22,"name":"1436000","com":26}'])

            // Opened again, the board lists it; deleted after confirmation, it lists nothing.
            d.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            d = openDialog()
            tryVerify(function() { return d.pages.length === 2 }, 10000)
            swipeTo(d, 1)
            programs = d.pages[1]
            tryVerify(function() { return findChild(programs, "programDeleteButton0") !== null }, 10000)
            mouseClick(findChild(programs, "programDeleteButton0"))
            mouseClick(findChild(newest("confirmationDialog").contentItem, "confirmationOk"))
            tryVerify(function() { return reached(28).length === 1 }, 10000)
            compare(reached(28)[0], '{"id":22,"name":"1436000","com":28}')
            tryVerify(function() { return findChild(programs, "programButton0") === null }, 10000, lightsFixture.boardLog())
            verify(findChild(d.contentItem, "noProgramText").visible)
        }
    }
}
