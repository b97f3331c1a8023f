import QtQuick
import QtTest
import Quorvel

// The switched light's dialog pages: the sensor page sends the light's whole
// binding, the key page binds and unbinds, and the programs page of one light
// lists the board's schedules, fetches one, deletes one after confirmation
// and adds a new one through the two schedule dialogs, named from the
// injected clock. In English, Persian and Arabic.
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
    Item { id: anchorItem; width: 10; height: 10 }

    TestCase {
        name: "SwlDialog"
        when: windowShown

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        // Only where the pages, wheels and dialogs come to rest is checked.
        function initTestCase() { animationClock.setSpeed(10) }
        function cleanupTestCase() { animationClock.setSpeed(1) }

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            verify(dialogsFixture.addItem("PIR_SENSOR", 30, 7, "Hall motion"))
            verify(dialogsFixture.addItem("KEY", 31, 8, "Door key"))
            lightsFixture.setScheduleClock("2026-01-15T10:00:00")
            tile.item = dialogsFixture.light(12)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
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

        // Swipes a pager page by page to `index`: the next page lies at the
        // reading direction's end (the left in Persian and Arabic).
        function swipeTo(swipe, index) {
            for (var guard = 0; guard < 6 && swipe.currentIndex !== index; ++guard) {
                var onwards = (index > swipe.currentIndex) !== Loc.isRtl
                mouseDrag(swipe, swipe.width * (onwards ? 0.8 : 0.2), swipe.height / 2,
                          (onwards ? -0.6 : 0.6) * swipe.width, 0)
                tryVerify(function() { return !swipe.moving })
            }
            compare(swipe.currentIndex, index)
        }

        function showPage(d, index) {
            var swipe = findChild(d.contentItem, "itemDialogSwipe")
            swipeTo(swipe, index)
            var page = d.pages[index]
            tryVerify(function() { return Math.abs(page.mapToItem(swipe, 0, 0).x) < 1 })
        }

        // Turns a wheel by dragging it, `cells` values on (negative: back), as
        // many cells a drag as the window has room for (the pointer may leave
        // the wheel once it holds it), pausing before each release so that it
        // snaps without flicking on. The drag goes the drag threshold further:
        // the wheel only follows the pointer once it has passed it.
        function turn(wheel, cells) {
            var target = wheel.currentIndex + cells
            var cell = wheel.height / wheel.visibleItemCount
            var top = wheel.mapToItem(scene, 0, 0).y
            for (var guard = 0; guard < 40 && wheel.currentIndex !== target; ++guard) {
                var x = wheel.width / 2
                var y = target > wheel.currentIndex ? wheel.height - cell / 4 : cell / 4
                var room = target > wheel.currentIndex ? top + y : scene.height - top - y
                var most = Math.max(1, Math.min(8, Math.floor((room - Qt.styleHints.startDragDistance - 4) / cell)))
                var n = Math.max(-most, Math.min(most, target - wheel.currentIndex))
                var dy = -(n * cell + (n > 0 ? 1 : -1) * Qt.styleHints.startDragDistance)
                mousePress(wheel, x, y)
                for (var k = 1; k <= 6; ++k)
                    mouseMove(wheel, x, y + dy * k / 6, 10, Qt.LeftButton)
                mouseRelease(wheel, x, y + dy, Qt.LeftButton, Qt.NoModifier, 150)
                tryVerify(function() { return !wheel.moving })
            }
            compare(wheel.currentIndex, target)
        }

        function test_pagesAndScheduleView() {
            dialogsFixture.report(12, '{"hasSchedule":true}')
            var d = openDialog()
            compare(d.pages.length, 3)
            verify(findChild(d.contentItem, "swlDialogLamp").visible)
            showPage(d, 2)
            tryVerify(function() { return d.showScheduleView })
            verify(!findChild(d.contentItem, "swlDialogLamp").visible)
            verify(findChild(d.contentItem, "noProgramText").visible)
            showPage(d, 1)
            tryVerify(function() { return !d.showScheduleView })
        }

        function test_groupHasNoPrograms() {
            dialogsFixture.report(12, '{"hasSchedule":true}')
            dialogsFixture.addGroup(40, "Hall group", 12, [12, 13])
            verify(ItemObjects.showGroupDialog(7, 40, anchorItem))
            var d = newest("swlDialog")
            compare(d.pages.length, 2)
            // Removing the sensor goes to every light.
            dialogsFixture.report(12, '{"sen":{"id":30,"st":1,"timeout":4000}}')
            mouseClick(findChild(d.pages[0], "sensorDeleteButton"))
            compare(dialogsFixture.sent(), ['{"id":12,"com":13,"sen":{"id":0,"st":1,"timeout":4000}}',
                                            '{"id":13,"com":13,"sen":{"id":0,"st":1,"timeout":10000}}'])
        }

        function test_sensorPage() {
            dialogsFixture.report(12, '{"hasSchedule":false}')
            var d = openDialog()
            compare(d.pages.length, 2)
            dialogsFixture.clearSent()
            var page = d.pages[0]
            mouseClick(findChild(page, "sensorLinkButton"))
            compare(dialogsFixture.snackbars().length, 1)
            compare(dialogsFixture.sent(), [])
            mouseClick(findChild(page, "sensorChoiceButton"))
            var picker = newest("itemSelectorDialog")
            mouseClick(findChild(picker.contentItem, "itemSelectorRow30"))
            // A chosen sensor keeps the light's hold time.
            tryCompare(dialogsFixture.sent(), "length", 1)
            compare(dialogsFixture.sent()[0], '{"id":12,"com":13,"sen":{"id":30,"st":1,"timeout":10000}}')
            dialogsFixture.report(12, '{"sen":{"id":30,"st":1,"timeout":10000}}')
            compare(findChild(page, "sensorChoiceButton").text, "Hall motion")
            newest("swlDialog")
            mouseClick(findChild(page, "sensorLinkButton"))
            compare(dialogsFixture.sent()[1], '{"id":12,"com":13,"sen":{"id":30,"st":0,"timeout":10000}}')
            // No levels for a switched light.
            verify(!findChild(page, "sensorPresenceButton").visible)
        }

        function test_oneStepSchedule_data() { return languages() }

        function test_oneStepSchedule(data) {
            Loc.setLanguage(data.language)
            dialogsFixture.report(12, '{"hasSchedule":true}')
            var d = openDialog()
            dialogsFixture.clearSent()
            var programs = d.pages[2]
            showPage(d, 2)
            mouseClick(findChild(programs, "addProgramButton"))
            var state = newest("scheduleStateDialog")
            compare(state.schedule.name, "1436000")
            compare(findChild(state.contentItem, "scheduleLamp").name, "LampOff")
            mouseClick(findChild(state.contentItem, "scheduleToggle_st_1"))
            compare(findChild(state.contentItem, "scheduleLamp").name, "LampOn")
            mouseClick(findChild(state, "scheduleNextButton"))

            var time = newest("scheduleTimeDialog")
            // Monday: the third day from Saturday.
            mouseClick(findChild(time.contentItem, "weekDay_2"))
            compare(time.days, 2)
            var hours = findChild(time.contentItem, "hourWheel")
            var minutes = findChild(time.contentItem, "minuteWheel")
            tryVerify(function() { return hours.ready && minutes.ready })
            turn(hours, 7)
            turn(hours, -1)
            turn(minutes, 30)
            compare(time.timeText, "6:30")
            mouseClick(findChild(time, "scheduleNextButton"))
            var question = newest("twoButtonsDialog")
            mouseClick(findChild(question.contentItem, "twoButtonsButton1"))
            tryCompare(dialogsFixture.sent(), "length", 1)
            compare(dialogsFixture.sent()[0], '{"id":12,"com":27,"name":"1436000","isOn":true,'
                    + '"first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1},'
                    + '"next":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":2,"hasNext":false}')
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
        }

        function test_twoStepSchedule_data() { return languages() }

        function test_twoStepSchedule(data) {
            Loc.setLanguage(data.language)
            dialogsFixture.report(12, '{"hasSchedule":true}')
            var d = openDialog()
            dialogsFixture.clearSent()
            showPage(d, 2)
            mouseClick(findChild(d.pages[2], "addProgramButton"))
            mouseClick(findChild(newest("scheduleStateDialog"), "scheduleNextButton"))
            var time = newest("scheduleTimeDialog")
            // Before the dawn prayer, 15 minutes: the special times lie a swipe on.
            var pages = findChild(time.contentItem, "scheduleTimePages")
            swipeTo(pages, 1)
            compare(time.timeMode, 1)
            var special = findChild(time.contentItem, "specialTimePage")
            tryVerify(function() { return Math.abs(special.mapToItem(pages, 0, 0).x) < 1 })
            turn(findChild(time.contentItem, "signWheel"), 1)
            var offset = findChild(time.contentItem, "offsetWheel")
            tryVerify(function() { return offset.visible && offset.ready })
            turn(offset, 14)
            mouseClick(findChild(time, "scheduleNextButton"))
            mouseClick(findChild(newest("twoButtonsDialog").contentItem, "twoButtonsButton2"))
            var second = newest("scheduleStateDialog")
            compare(second.step, 2)
            mouseClick(findChild(second.contentItem, "scheduleToggle_sen_1"))
            mouseClick(findChild(second, "scheduleNextButton"))
            time = newest("scheduleTimeDialog")
            compare(time.step, 2)
            // The second step shows the first step's days and cannot change them.
            mouseClick(findChild(time.contentItem, "weekDay_2"))
            compare(time.days, 0)
            mouseClick(findChild(time, "scheduleNextButton"))
            tryCompare(dialogsFixture.sent(), "length", 1)
            compare(dialogsFixture.sent()[0], '{"id":12,"com":27,"name":"1436000","isOn":true,'
                    + '"first":{"sen":0,"type":1,"sign":1,"minutes":15,"key":0,"st":0},'
                    + '"next":{"sen":1,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":0,"hasNext":true}')
        }

        function test_listFetchDelete() {
            dialogsFixture.report(12, '{"hasSchedule":true,"schedule":{"list":["a1","b2"]}}')
            var d = openDialog()
            dialogsFixture.clearSent()
            var programs = d.pages[2]
            showPage(d, 2)
            tryVerify(function() { return findChild(programs, "programButton1") !== null })
            compare(findChild(programs, "programButton1").text, "برنامه 2")
            mouseClick(findChild(programs, "programButton1"))
            compare(dialogsFixture.sent(), ['{"id":12,"name":"b2","com":26}'])
            dialogsFixture.report(12, '{"schedule":{"name":"b2","isOn":true,"days":2,"hasNext":false,'
                                  + '"first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1}}}')
            // A full schedule without a list keeps the names: the program
            // opened stays in its list.
            compare(findChild(d.contentItem, "scheduleHeader").text, "برنامه 2")
            compare(findChild(programs, "programButton1").text, "برنامه 2")
            dialogsFixture.report(12, '{"schedule":{"list":["a1","b2"],"name":"b2","isOn":true,"days":2,'
                                  + '"hasNext":false,"first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1}}}')
            compare(findChild(d.contentItem, "scheduleHeader").text, "برنامه 2")
            verify(findChild(d.contentItem, "scheduleFirstText").text.length > 0)
            // Switching it off saves it whole.
            mouseClick(findChild(d.contentItem, "scheduleOnSwitch_1"))
            compare(dialogsFixture.sent()[1], '{"id":12,"com":27,"name":"b2","isOn":false,'
                    + '"first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1},'
                    + '"next":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":2,"hasNext":false}')
            // Delete asks first; cancel sends nothing.
            mouseClick(findChild(programs, "programDeleteButton0"))
            mouseClick(findChild(newest("confirmationDialog").contentItem, "confirmationCancel"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(dialogsFixture.sent().length, 2)
            mouseClick(findChild(programs, "programDeleteButton0"))
            mouseClick(findChild(newest("confirmationDialog").contentItem, "confirmationOk"))
            tryCompare(dialogsFixture.sent(), "length", 3)
            compare(dialogsFixture.sent()[2], '{"id":12,"name":"a1","com":28}')
        }
    }
}
