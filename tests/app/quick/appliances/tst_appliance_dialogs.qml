import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// Sockets, shutters, doors, locks, fan coils and the transfer switch from
// their tiles: what a tap opens and sends, the socket's protection and delay,
// the shutter's picture steps on injected time, the lock's swipe (left to
// right in every language, one pulse per swipe) and open display, and the
// fan coil's sliders dragged for real, in English and mirrored in Persian and Arabic.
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
        name: "ApplianceDialogs"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function init() {
            Loc.setLanguage("en")
            appliancesFixture.setUp()
        }

        function cleanup() {
            closeDialogs()
            tile.item = null
            Loc.setLanguage("en")
            appliancesFixture.tearDown()
        }

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        // Taps the tile of item `id` and waits for the one dialog it opens.
        function openByTap(id, objectName) {
            tile.item = appliancesFixture.item(id)
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, objectName)
            tryCompare(d, "opened", true)
            return d
        }

        function button(d, name) {
            var b = findChild(d.contentItem, name)
            verify(b, name)
            return b
        }

        // ----- Socket -----

        function test_socketProtectionAndDelay_data() { return languages() }
        function test_socketProtectionAndDelay(data) {
            Loc.setLanguage(data.language)
            appliancesFixture.report(10, '{"st":1,"delay":3000}')
            var d = openByTap(10, "outletDialog")
            // The tile never switches: a tap asks for the state and opens the dialog.
            compare(appliancesFixture.sent(), ['{"id":10,"com":7}'])
            compare(findChild(d.contentItem, "outletPicture").name, "SocketOn")
            compare(findChild(d.contentItem, "outletVolt").font.family, Theme.sevenSegmentFamily)

            var protect = button(d, "outletProtectButton")
            compare(protect.text, Loc.s.outletUnprotected)
            mouseClick(protect)
            compare(appliancesFixture.sent()[1], '{"id":10,"com":3,"st":1,"delay":3000,"protected":1}')
            appliancesFixture.report(10, '{"protected":1}')
            compare(protect.text, Loc.s.outletProtected)

            // The delay: minutes and seconds, at most 4 minutes.
            mouseClick(button(d, "outletDelayButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var picker = DialogHost.openDialogs[1]
            compare(picker.objectName, "timePickerDialog")
            verify(!picker.hasHour)
            compare(picker.maxTime.m, 4)
            tryCompare(picker, "opened", true)
            picker.chosen.m = 1 // as the minute wheel turns it
            mouseClick(findChild(picker.contentItem, "timePickerOk"))
            tryVerify(function() { return appliancesFixture.sent().length === 3 })
            compare(appliancesFixture.sent()[2], '{"id":10,"com":10,"st":1,"delay":60000,"protected":1}')

            // A tap on the socket in the dialog switches it the other way.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(findChild(d.contentItem, "outletDialogSocket"))
            compare(appliancesFixture.sent()[3], '{"id":10,"com":2,"st":0,"delay":60000,"protected":1}')
        }

        // The socket keeps at most 4:00: at 4 minutes its picker offers no
        // seconds, and what it hands back is what the socket keeps.
        function test_socketDelayPickerOffersWhatTheSocketKeeps() {
            var d = openByTap(10, "outletDialog")
            mouseClick(button(d, "outletDelayButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var picker = DialogHost.openDialogs[1]
            tryCompare(picker, "opened", true)
            var minutes = findChild(picker.contentItem, "timeWheel_m")
            var seconds = findChild(picker.contentItem, "timeWheel_s")
            tryVerify(function() { return minutes.ready && seconds.ready })
            compare(minutes.count, 5)
            compare(seconds.count, 60)
            // Seconds first (a click on the value below the centre, then
            // Down), then the minutes past 4 by the wheel.
            mouseClick(seconds, seconds.width / 2, seconds.height * 5 / 6)
            tryCompare(seconds, "value", 1)
            keyClick(Qt.Key_Down)
            tryCompare(seconds, "value", 2)
            mouseWheel(minutes, minutes.width / 2, minutes.height / 2, 0, -720)
            tryCompare(minutes, "value", 4)
            tryCompare(seconds, "count", 1)
            compare(seconds.value, 0)
            mouseClick(findChild(picker.contentItem, "timePickerOk"))
            tryVerify(function() { return appliancesFixture.sent().length === 2 })
            compare(appliancesFixture.sent()[1], '{"id":10,"com":10,"st":0,"delay":240000,"protected":0}')
        }

        function test_socketPictureButtonForAdministratorsOnly() {
            var d = openByTap(10, "outletDialog")
            verify(!findChild(d, "outletPictureButton").visible)
            closeDialogs()
            appliancesFixture.setAdmin(true)
            d = openByTap(10, "outletDialog")
            var choose = findChild(d, "outletPictureButton")
            tryCompare(choose, "visible", true)
            mouseClick(choose)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var pictures = DialogHost.openDialogs[1]
            compare(pictures.objectName, "itemViewSelectorDialog")
            tryCompare(pictures, "opened", true)
            waitForItemPolished(pictures.contentItem)
            // The television: kept in the building's settings, and the socket's
            // views redraw at once, lit or unlit.
            mouseClick(findChild(pictures.contentItem, "itemViewEntry7"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(findChild(tile, "outletPicture").name, "TV")
            compare(findChild(d.contentItem, "outletPicture").name, "TV")
            appliancesFixture.report(10, '{"st":1}')
            compare(findChild(tile, "outletPicture").color, Theme.on)
            // "reset" gives the socket its own picture back.
            mouseClick(choose)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            pictures = DialogHost.openDialogs[1]
            tryCompare(pictures, "opened", true)
            mouseClick(findChild(pictures.contentItem, "itemViewReset"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(findChild(tile, "outletPicture").name, "SocketOn")
            // An entry naming no picture leaves the socket's own.
            appliancesFixture.setItemView(10, 12)
            compare(findChild(tile, "outletPicture").name, "SocketOn")
        }

        // ----- Shutter -----

        function test_shutterSteps_data() { return languages() }
        function test_shutterSteps(data) {
            Loc.setLanguage(data.language)
            var d = openByTap(23, "curtainDialog")
            var face = findChild(tile, "curtainFace")
            compare(face.picture, "Curtain_V_7")
            // Arabic shows the English texts of the shutter.
            compare(button(d, "curtainOpenButton").text, data.language === "fa" ? "باز کردن" : "open")
            mouseClick(button(d, "curtainOpenButton"))
            mouseClick(button(d, "curtainStopButton"))
            mouseClick(button(d, "curtainCloseButton"))
            compare(appliancesFixture.sent(), ['{"id":23,"com":7}', '{"id":23,"com":2,"state":2}',
                                               '{"id":23,"com":2,"state":3}', '{"id":23,"com":2,"state":1}'])
            // Sending moves nothing; the board's report does, one picture a step.
            compare(appliancesFixture.armed(), [])
            var status = findChild(d.contentItem, "curtainStatus")
            compare(status.text, Loc.s.shutterOpenPercent.arg(0))
            compare(face.motion, "")
            appliancesFixture.report(23, '{"state":2}')
            compare(appliancesFixture.armed(), [2000])
            // At once, before the first step: the way it goes, the shade on
            // its way to the next picture, and the travel in words.
            compare(face.motion, "arrowUp")
            verify(face.gliding)
            compare(face.glideMs, 2000)
            compare(face.glideTo, 5 / 6)
            compare(status.text, Loc.s.shutterOpening + " · " + Loc.s.shutterOpenPercent.arg(0))
            verify(appliancesFixture.runNext())
            compare(face.picture, "Curtain_V_6")
            compare(findChild(d.contentItem, "curtainFace").picture, "Curtain_V_6")
            compare(face.glideTo, 4 / 6)
            compare(status.text, Loc.s.shutterOpening + " · " + Loc.s.shutterOpenPercent.arg(16))
            appliancesFixture.report(23, '{"state":0}')
            verify(appliancesFixture.runNext()) // the cancelled step does nothing
            compare(face.picture, "Curtain_V_6")
            compare(appliancesFixture.armed(), [])
            // At rest where it stopped: the shade matches the picture.
            verify(!face.gliding)
            compare(face.motion, "")
            compare(face.closedPart, 5 / 6)
            compare(status.text, Loc.s.shutterOpenPercent.arg(16))
        }

        function test_gateAnimates() {
            tile.item = appliancesFixture.item(24)
            // The animation plays on its own, in a loop, instead of the
            // pictures; until it can (made after the tile, then loading),
            // its first picture stands.
            var face = findChild(tile, "curtainFace")
            compare(face.picture, "Door_H_1")
            verify(!face.covered)
            var animation = null
            tryVerify(function() { animation = findChild(tile, "curtainAnimation"); return animation !== null }, 3000)
            tryCompare(animation, "visible", true, 3000)
            verify(face.covered)
            compare(animation.loops, -1)
            compare(String(animation.source), "qrc:/quorvel/animations/horizontal_door.json")
        }

        // ----- Door and lock -----

        function test_doorButtons() {
            var d = openByTap(21, "doorDialog")
            mouseClick(button(d, "doorOpenButton"))
            mouseClick(button(d, "doorCloseButton"))
            mouseClick(button(d, "doorStopButton"))
            compare(appliancesFixture.sent(), ['{"id":21,"com":7}', '{"id":21,"com":2,"state":2}',
                                               '{"id":21,"com":2,"state":1}', '{"id":21,"com":2,"state":3}'])
            compare(findChild(tile, "doorPicture").name, "DoorClose")
            appliancesFixture.report(21, '{"st":2}')
            compare(findChild(tile, "doorPicture").name, "DoorOpen")
        }

        // Drags the knob from its place by `dx` pixels in small real moves.
        function swipe(control, dx) {
            var knob = findChild(control, "swipeKnob")
            var y = control.height / 2
            var x = knob.x + knob.width / 2
            mousePress(control, x, y)
            var steps = 12
            for (var i = 1; i <= steps; ++i)
                mouseMove(control, x + dx * i / steps, y)
            mouseRelease(control, x + dx, y)
        }

        function test_lockSwipe_data() { return languages() }
        function test_lockSwipe(data) {
            Loc.setLanguage(data.language)
            var d = openByTap(5, "doorLockDialog")
            // Opening the dialog asks the board nothing.
            compare(appliancesFixture.sent(), [])
            var control = findChild(d.contentItem, "lockSwipe")
            verify(control)
            compare(control.phase, "idle")
            compare(findChild(control, "swipeText").text, "برای باز کردن بکشید")

            // Half way and back, or the wrong way (right to left even in
            // Persian), sends nothing.
            swipe(control, control.width / 2)
            compare(appliancesFixture.sent(), [])
            tryCompare(findChild(control, "swipeKnob"), "x", 0)
            swipe(control, -control.width)
            compare(appliancesFixture.sent(), [])

            swipe(control, control.width)
            compare(appliancesFixture.sent(), ['{"id":5,"com":11,"status":1,"nextStatus":0,"timer":500}'])
            compare(control.phase, "busy")
            verify(findChild(control, "swipeBusy").running)
            // Nothing more while busy.
            swipe(control, control.width)
            compare(appliancesFixture.sent().length, 1)

            // Two seconds later (injected) it finishes, then stands at its start again.
            var delay = findChild(d, "lockFinishTimer")
            verify(delay.running)
            compare(delay.interval, 2000)
            delay.stop()
            delay.triggered()
            tryCompare(control, "phase", "idle", 3000)
            tryCompare(findChild(control, "swipeKnob"), "x", 0)
            swipe(control, control.width)
            compare(appliancesFixture.sent().length, 2)
        }

        function test_lockOpenDisplay() {
            tile.item = appliancesFixture.item(5)
            compare(findChild(tile, "doorLockPicture").name, "DoorLock")
            appliancesFixture.report(5, '{"st":1}')
            compare(findChild(tile, "doorLockPicture").name, "DoorLockOpen")
            compare(appliancesFixture.armed(), [5000])
            verify(appliancesFixture.runNext())
            compare(findChild(tile, "doorLockPicture").name, "DoorLock")
        }

        // ----- Fan coils and air conditioners -----

        // Presses a slider's handle and drags it to `value` in real moves.
        function dragSlider(slider, value) {
            var from = slider.leftPadding + slider.handle.width / 2 + slider.visualPosition * (slider.availableWidth - slider.handle.width)
            var to = slider.leftPadding + slider.handle.width / 2
                    + (value - slider.from) / (slider.to - slider.from) * (slider.availableWidth - slider.handle.width)
            var y = slider.height / 2
            mousePress(slider, from, y)
            for (var i = 1; i <= 10; ++i)
                mouseMove(slider, from + (to - from) * i / 10, y)
            mouseRelease(slider, to, y)
        }

        function test_fanCoilSliders_data() { return languages() }
        function test_fanCoilSliders(data) {
            Loc.setLanguage(data.language)
            tile.item = appliancesFixture.item(37)
            // The mode's symbol is there as the tile is made, not a frame later.
            compare(findChild(tile, "fanCoilFace").ready, true)
            compare(findChild(tile, "fanCoilFace").mode, "sun")
            // A tap switches the unit; a long press opens the dialog.
            mouseClick(tile)
            compare(appliancesFixture.sent(), ['{"id":37,"com":2,"st":1,"mode":0,"speed":0,"minTemp":23,"maxTemp":27,"auto":0}'])
            appliancesFixture.clearSent()
            appliancesFixture.report(37, '{"st":1,"maxSpeed":3,"speed":1,"temp":40}')
            compare(findChild(tile, "fanCoilMiddle").text, "25°")
            // Running, the fan turns.
            compare(findChild(tile, "fanCoilFace").turning, true)
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "fanCoilDialog")
            tryCompare(d, "opened", true)
            compare(appliancesFixture.sent(), ['{"id":37,"com":7}'])
            compare(findChild(d.contentItem, "fanCoilRoomTemp").text, "32°C")

            var temp = findChild(d.contentItem, "fanCoilTempSlider")
            compare(temp.value, 25)
            // Left to right in every language: 22 lies left of 25.
            dragSlider(temp, 22)
            var sent = appliancesFixture.sent()
            compare(sent.length, 2)
            compare(sent[1], '{"id":37,"com":1,"st":1,"mode":0,"speed":1,"minTemp":21,"maxTemp":23,"auto":0}')

            var speed = findChild(d.contentItem, "fanCoilSpeedSlider")
            compare(speed.value, 1)
            compare(speed.to, 3)
            dragSlider(speed, 3)
            compare(appliancesFixture.sent()[2], '{"id":37,"com":1,"st":1,"mode":0,"speed":3,"minTemp":23,"maxTemp":27,"auto":0}')
            compare(findChild(d.contentItem, "fanCoilSpeedText").text, "1")

            // Automatic speed ("Auto" in every language): ticked, then the slider stands still.
            compare(findChild(d.contentItem, "fanCoilAutoText").text, "Auto")
            mouseClick(findChild(d.contentItem, "fanCoilAuto"))
            compare(appliancesFixture.sent()[3], '{"id":37,"com":1,"st":1,"mode":0,"speed":1,"minTemp":23,"maxTemp":27,"auto":1}')
            appliancesFixture.report(37, '{"auto":1}')
            verify(!speed.enabled)

            mouseClick(findChild(d.contentItem, "fanCoilMode1"))
            compare(appliancesFixture.sent()[4], '{"id":37,"com":1,"st":1,"mode":1,"speed":1,"minTemp":23,"maxTemp":27,"auto":1}')
            mouseClick(findChild(d.contentItem, "fanCoilPower0"))
            compare(appliancesFixture.sent()[5], '{"id":37,"com":2,"st":0,"mode":0,"speed":1,"minTemp":23,"maxTemp":27,"auto":1}')
        }

        function test_noSpeedSteps() {
            tile.item = appliancesFixture.item(30)
            appliancesFixture.report(30, '{"maxSpeed":0,"speed":0}')
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            var speed = findChild(d.contentItem, "fanCoilSpeedSlider")
            verify(!speed.enabled)
            compare(speed.value, 0)
            verify(!isNaN(speed.position))
            compare(findChild(d.contentItem, "fanCoilSpeedText").text, Loc.s.fanCoilMinimum)
            appliancesFixture.clearSent()
            dragSlider(speed, 1)
            compare(appliancesFixture.sent(), [])
        }

        // ----- Transfer switch -----

        function test_transferSwitch() {
            appliancesFixture.report(40, '{"standbyTimeout":300000,"startCount":4}')
            var d = openByTap(40, "atsDialog")
            compare(findChild(d.contentItem, "atsStartCountValue").text, "4 مرتبه")
            mouseClick(button(d, "atsMode1"))
            compare(appliancesFixture.sent()[1], '{"id":40,"com":2,"st":1,"standbyTimeout":300000,"startCount":4}')
            // The manual start asks first; cancelling sends nothing.
            mouseClick(button(d, "atsManualStart"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var question = DialogHost.openDialogs[1]
            tryCompare(question, "opened", true)
            verify(findChild(question.contentItem, "confirmationText").text.indexOf(Appliances.durationText(300000)) >= 0)
            question.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(appliancesFixture.sent().length, 2)
        }
    }
}
