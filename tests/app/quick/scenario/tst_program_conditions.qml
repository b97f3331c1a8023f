import QtQuick
import QtTest
import Quorvel

// The condition dialogs with real presses and keys: a trigger's time range
// refused until its second point is not before its first, a condition
// always a range, special times refused without a location, the hold-time
// control, the remote learning exchange with the board emulator (learning
// off everywhere however the dialog closes) and the alarm panel's password
// before the record changes.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    property string savedJson: ""
    property int savedCount: 0

    Component {
        id: timeDialog
        TimeConditionDialog { onSaved: json => { scene.savedJson = json; scene.savedCount++ } }
    }
    Component {
        id: keyDialog
        KeyConditionDialog { onSaved: json => { scene.savedJson = json; scene.savedCount++ } }
    }
    Component {
        id: remoteDialog
        RemoteConditionDialog { onSaved: json => { scene.savedJson = json; scene.savedCount++ } }
    }
    Component {
        id: securityDialog
        SecurityConditionDialog { onSaved: json => { scene.savedJson = json; scene.savedCount++ } }
    }

    TestCase {
        name: "ProgramConditions"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            scene.savedJson = ""
            scene.savedCount = 0
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            conditionFixture.clearAlarmLockout()
            conditionFixture.tearDown()
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 5000, objectName + " " + DialogHost.openDialogs.map(function(x) { return x.objectName }))
            return d
        }
        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d, name); return c !== null && c.visible }, 5000, name)
            return c
        }
        function closedTo(count) {
            tryVerify(function() { return DialogHost.openDialogs.length === count }, 5000)
            wait(0)
        }
        function turn(wheel, steps) {
            mouseClick(wheel)
            for (var i = 0; i < Math.abs(steps); ++i)
                keyClick(steps > 0 ? Qt.Key_Down : Qt.Key_Up)
        }
        function record(fields) {
            var r = {type: 1, min1: 0, sp1: 0, min2: 0, sp2: 0, type1: 1, type2: 1, between: false}
            for (var k in fields)
                r[k] = fields[k]
            return JSON.stringify(r)
        }

        function test_triggerRangeRefusedUntilInOrder_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_triggerRangeRefusedUntilInOrder(data) {
            Loc.setLanguage(data.language)
            var json = record({type1: 2, type2: 2, sp1: 3, min1: 10, sp2: 3, min2: 5, between: true})
            var d = DialogHost.show(timeDialog, scene, {json: json, buildingId: 0, trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            mouseClick(child(d.contentItem, "timePoint2"))
            var p = newest("timeConditionPickerDialog")
            placement.settle(p.contentItem, 10000)
            // Sunset +10 to Sunset +5: refused with its text, done disabled.
            verify(child(p.contentItem, "timeRangeError").visible)
            var done = findChild(p, "timePickerDone")
            verify(!done.enabled)
            verify(!findChild(p.contentItem, "timeViewButtons").visible)
            // Midnight -30 is after sunset +10.
            turn(child(p.contentItem, "timeSpecialWheel"), 2)
            turn(child(p.contentItem, "timeDirectionWheel"), 1)
            turn(child(p.contentItem, "timeOffsetWheel"), 25)
            tryVerify(function() { return !findChild(p.contentItem, "timeRangeError").visible })
            verify(done.enabled)
            mouseClick(done)
            closedTo(1)
            mouseClick(findChild(d, "timeConditionDone"))
            tryCompare(scene, "savedCount", 1)
            var r = JSON.parse(scene.savedJson)
            compare(r.sp2, 5)
            compare(r.min2, -30)
            compare(r.min1, 10)
        }

        function test_timeWheelsByKeyboard() {
            var d = DialogHost.show(timeDialog, scene, {json: record({min1: 480}), buildingId: 0, trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            var before = d.editor.point1Text
            mouseClick(child(d.contentItem, "timePoint1"))
            var p = newest("timeConditionPickerDialog")
            placement.settle(p.contentItem, 10000)
            // Tab reaches both wheels; Down turns the focused one.
            var minutes = child(p.contentItem, "timeMinuteWheel")
            var hours = child(p.contentItem, "timeHourWheel")
            for (var i = 0; i < 20 && !hours.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(hours.activeFocus, "Tab never reached the hour wheel")
            keyClick(Qt.Key_Down)
            tryCompare(d.editor, "pickerHours", 9)
            for (i = 0; i < 20 && !minutes.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(minutes.activeFocus, "Tab never reached the minute wheel")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryCompare(d.editor, "pickerMinutes", 2)
            verify(d.editor.point1Text !== before)
            // Escape leaves the picker taking none of it.
            keyClick(Qt.Key_Escape)
            closedTo(1)
            compare(d.editor.point1Text, before)
            mouseClick(findChild(d, "timeConditionDone"))
            tryCompare(scene, "savedCount", 1)
            compare(JSON.parse(scene.savedJson).min1, 480)
        }

        // A trigger's second point takes the first point's type on opening,
        // and the picker shows the view of that type whichever way it closes.
        function test_secondPointShowsTheTypeItTakes_data() {
            return [
                {tag: "special then clock, done", type1: 2, type2: 1, close: "done"},
                {tag: "special then clock, cross", type1: 2, type2: 1, close: "cross"},
                {tag: "clock then special, done", type1: 1, type2: 2, close: "done"},
                {tag: "clock then special, cross", type1: 1, type2: 2, close: "cross"},
            ]
        }
        function test_secondPointShowsTheTypeItTakes(data) {
            verify(conditionFixture.start(), conditionFixture.error())
            var json = record({type1: data.type1, type2: data.type2, min1: 0, min2: 0, sp1: 0, sp2: 3, between: true})
            var d = DialogHost.show(timeDialog, scene, {json: json, buildingId: conditionFixture.buildingId(), trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            mouseClick(child(d.contentItem, "timePoint2"))
            var p = newest("timeConditionPickerDialog")
            placement.settle(p.contentItem, 10000)
            var special = data.type1 === 2
            var shown = child(p.contentItem, special ? "timeSpecialView" : "timeClockView")
            verify(shown.visible)
            compare(findChild(p.contentItem, special ? "timeClockView" : "timeSpecialView"), null)
            if (data.close === "done")
                mouseClick(findChild(p, "timePickerDone"))
            else
                mouseClick(findChild(p.contentItem, "dialogCloseButton"))
            closedTo(1)
            mouseClick(findChild(d, "timeConditionDone"))
            tryCompare(scene, "savedCount", 1)
            compare(JSON.parse(scene.savedJson).type2, data.type1)
        }

        // The hour wheel stands left of the minute wheel in every language.
        function test_clockWheelsHourFirst_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }
        function test_clockWheelsHourFirst(data) {
            Loc.setLanguage(data.language)
            var d = DialogHost.show(timeDialog, scene, {json: record({min1: 450}), buildingId: 0, trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            var first = child(d.contentItem, "timePoint1")
            compare(first.text, data.language === "en" ? "7 : 30" : "\u200F30 : 7")
            mouseClick(first)
            var p = newest("timeConditionPickerDialog")
            placement.settle(p.contentItem, 10000)
            var hour = child(p.contentItem, "timeHourWheel")
            var minute = child(p.contentItem, "timeMinuteWheel")
            verify(hour.mapToItem(p.contentItem, 0, 0).x < minute.mapToItem(p.contentItem, 0, 0).x)
            compare(hour.value, 7)
            compare(minute.value, 30)
        }

        function test_conditionIsAlwaysARange() {
            var d = DialogHost.show(timeDialog, scene, {json: record({}), buildingId: 0, trigger: false})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            verify(findChild(d.contentItem, "timePoint2").enabled)
            verify(!findChild(d.contentItem, "timeBetween").enabled)
            mouseClick(findChild(d, "timeConditionDone"))
            tryCompare(scene, "savedCount", 1)
            compare(JSON.parse(scene.savedJson).between, true)
        }

        function test_triggerSwitchesItsRangeOn() {
            var d = DialogHost.show(timeDialog, scene, {json: record({}), buildingId: 0, trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            var second = findChild(d.contentItem, "timePoint2")
            verify(!second.enabled)
            mouseClick(findChild(d.contentItem, "timeBetween"))
            tryVerify(function() { return second.enabled })
        }

        function test_specialTimesNeedALocation() {
            verify(conditionFixture.start(), conditionFixture.error())
            conditionFixture.setLocation(false)
            var d = DialogHost.show(timeDialog, scene, {json: record({min1: 480}), buildingId: conditionFixture.buildingId(), trigger: true})
            d = newest("timeConditionDialog")
            placement.settle(d.contentItem, 10000)
            mouseClick(child(d.contentItem, "timePoint1"))
            var p = newest("timeConditionPickerDialog")
            placement.settle(p.contentItem, 10000)
            mouseClick(child(p.contentItem, "timeView_1"))
            var warning = newest("timeNoLocation")
            compare(warning.title, Loc.s.condWarning)
            mouseClick(findChild(warning.contentItem, "detailsUnderstand"))
            closedTo(2)
            verify(child(p.contentItem, "timeHourWheel").visible)
            compare(d.editor.pickerSpecialView, false)
            mouseClick(findChild(p, "timePickerDone"))
            closedTo(1)
            mouseClick(findChild(d, "timeConditionDone"))
            tryCompare(scene, "savedCount", 1)
            var r = JSON.parse(scene.savedJson)
            compare(r.type1, 1)
            compare(r.min1, 480)
        }

        function test_holdTime() {
            verify(conditionFixture.start(), conditionFixture.error())
            var json = JSON.stringify({st: true, id: 0, type: 5, ksTime: 0})
            var d = DialogHost.show(keyDialog, scene, {json: json, buildingId: conditionFixture.buildingId()})
            d = newest("keyConditionDialog")
            placement.settle(d.contentItem, 10000)
            verify(modelTester.watch(d.editor.items))
            verify(modelTester.watch(d.editor.regions))
            var hold = child(d.contentItem, "holdTimeControl")
            verify(!hold.enabled)
            mouseClick(hold)
            wait(50)
            compare(DialogHost.openDialogs.length, 1)
            mouseClick(child(d.contentItem, "conditionItemTick_203"))
            tryVerify(function() { return hold.enabled })
            mouseClick(hold)
            var picker = newest("holdTimePicker")
            placement.settle(picker.contentItem, 10000)
            turn(child(picker.contentItem, "timeWheel_m"), 1)
            mouseClick(findChild(picker, "timePickerOk"))
            tryCompare(d.editor, "ksTime", 60000)
            closedTo(1)
            verify(findChild(d.contentItem, "holdTimeCheck").checked)
            // Pressing again clears it at once.
            mouseClick(hold)
            tryCompare(d.editor, "ksTime", 0)
            verify(!findChild(d.contentItem, "holdTimeCheck").checked)
            mouseClick(hold)
            picker = newest("holdTimePicker")
            placement.settle(picker.contentItem, 10000)
            turn(child(picker.contentItem, "timeWheel_m"), 70)
            turn(child(picker.contentItem, "timeWheel_s"), 70)
            turn(child(picker.contentItem, "timeWheel_ms"), 60)
            mouseClick(findChild(picker, "timePickerOk"))
            tryCompare(d.editor, "ksTime", 3599980)
            closedTo(1)
            // A tick changes rows in place, never the whole list.
            compare(modelTester.resets(d.editor.items), 0)
            mouseClick(findChild(d, "itemConditionDone"))
            tryCompare(scene, "savedCount", 1)
            compare(JSON.parse(scene.savedJson).ksTime, 3599980)
            compare(JSON.parse(scene.savedJson).id, 203)
        }

        function test_remoteLearning_data() {
            return [{tag: "ok", key: "ok"}, {tag: "escape", key: "escape"}]
        }
        function test_remoteLearning(data) {
            verify(conditionFixture.start(), conditionFixture.error())
            var json = JSON.stringify({type: 8, remoteId: 0, data: []})
            var d = DialogHost.show(remoteDialog, scene, {json: json, buildingId: conditionFixture.buildingId(), trigger: true})
            d = newest("remoteConditionDialog")
            compare(child(d.contentItem, "remoteConditionState").text, Loc.s.condPressRemoteKey)
            tryVerify(function() { return conditionFixture.learns().length >= 2 }, 5000)
            compare(conditionFixture.learns().slice(0, 2), ["201:1:3:0", "202:1:3:0"])
            // The infrared transmitter captures its key after a short while.
            tryCompare(findChild(d.contentItem, "remoteConditionState"), "text", Loc.s.condRemoteReceived, 5000)
            tryVerify(function() { return conditionFixture.learns().length >= 3 }, 5000)
            compare(conditionFixture.learns()[2], "201:0:3:32")
            if (data.key === "ok")
                mouseClick(findChild(d, "remoteConditionOk"))
            else
                keyClick(Qt.Key_Escape)
            tryVerify(function() { return !d.opened })
            tryVerify(function() { return conditionFixture.learns().length >= 5 }, 5000)
            compare(conditionFixture.learns().slice(3), ["201:0:3:0", "202:0:3:0"])
            compare(scene.savedCount, data.key === "ok" ? 1 : 0)
            if (data.key === "ok")
                compare(JSON.parse(scene.savedJson).data, [32, 223, 16, 239])
        }

        function test_alarmNeedsItsPassword() {
            verify(drawerFixture.signInDemo(1, {}))
            conditionFixture.clearAlarmLockout()
            var json = JSON.stringify({type: 6, id: 119, mode: 1})
            var d = DialogHost.show(securityDialog, scene, {json: json, buildingId: 1})
            d = newest("securityConditionDialog")
            placement.settle(d.contentItem, 10000)
            mouseClick(child(d.contentItem, "securityMode_2"))
            mouseClick(findChild(d, "securityConditionDone"))
            var pad = newest("securityLoginDialog")
            compare(pad.title, Loc.s.condSecurityPassword)
            verify(!findChild(pad.contentItem, "securityChangePassword").visible)
            var keypad = findChild(pad.contentItem, "keypad")
            tryCompare(keypad, "activeFocus", true)
            // Five wrong entries lock the panel: even the right one then waits.
            for (var i = 0; i < 5; ++i) {
                keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_5)
                keyClick(Qt.Key_Return)
            }
            keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
            keyClick(Qt.Key_Return)
            wait(50)
            verify(pad.opened)
            compare(scene.savedCount, 0)
            compare(JSON.parse(d.editor.result()).mode, 1)
            // Freed, the right password saves the choice.
            conditionFixture.clearAlarmLockout()
            keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
            keyClick(Qt.Key_Return)
            tryCompare(scene, "savedCount", 1)
            var r = JSON.parse(scene.savedJson)
            compare(r.mode, 3)
            compare(r.id, 119)
        }
    }
}
