import QtQuick
import QtTest
import Quorvel

// The repeat dialog and the Persian date picker under real clicks, wheel
// turns and keys: durations picked on the time picker become whole seconds
// (an interval no longer than two hours), the periodic mode needs a time
// range, a rule without a start day starts today (the clock is pinned), the
// date list keeps each day once, and the date picker's rollers turn.
Item {
    id: scene
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: repeatDialog; RepeatDialog {} }
    Component { id: datePicker; PersianDatePickerDialog {} }
    Component { id: ruleComponent; RepeatRule {} }

    TestCase {
        name: "RepeatDialog"
        when: windowShown

        property var answers: []

        function init() {
            Loc.setLanguage("en")
            answers = []
            // 1 Farvardin 1402 (a Tuesday), in a common Gregorian year: day 80.
            repeatFixture.pinClock("2023-03-21T10:00:00")
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            repeatFixture.pinClock("")
            Loc.setLanguage("en")
        }

        function newRule(json, ranged) {
            var r = createTemporaryObject(ruleComponent, scene)
            if (json)
                verify(r.read(json))
            r.hasRangeTimeCondition = ranged === true
            return r
        }
        function open(rule) {
            var d = DialogHost.show(repeatDialog, anchorItem, {rule: rule})
            verify(d)
            tryCompare(d, "opened", true)
            d.done.connect(function(r) {
                verify(!d.opened)
                answers.push(r)
            })
            return d
        }
        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null && c.visible }, 3000, name)
            return c
        }
        // The dialog the last action opened over the others.
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 3000, objectName + " " + DialogHost.openDialogs.map(function(x) { return x.objectName + ":" + x.opened }))
            return d
        }
        function settle(roller) {
            tryVerify(function() { return roller.ready && !roller.moving }, 3000)
        }
        function turn(roller, notches) {
            settle(roller)
            mouseWheel(roller, roller.width / 2, roller.height / 2, 0, -120 * notches)
            settle(roller)
        }
        // Only the repeat dialog is left (a picker's closing has ended).
        function backToTheDialog() {
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
        }
        function daysTab(d) {
            mouseClick(child(d, "repeatDaysTabButton"))
        }
        function choose(d, comboName, index) {
            var combo = child(d, comboName)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            var entry = null
            tryVerify(function() { entry = findChild(combo.popup.contentItem, comboName + "_" + index); return entry !== null })
            mouseClick(entry)
            tryCompare(combo.popup, "visible", false)
        }

        function test_sizeAndAnswer() {
            var rule = newRule()
            var d = open(rule)
            // min(0.5 x 900, 400) x min(0.8 x 700, 800)
            compare(d.width, 400)
            compare(d.height, 560)
            mouseClick(child(d, "repeatDone"))
            compare(answers.length, 1)
            verify(answers[0] === rule)
        }

        function test_timeoutOfOneMinuteThirtySeconds() {
            var rule = newRule()
            var d = open(rule)
            mouseClick(child(d, "repeatTimeoutButton"))
            var picker = newest("timePickerDialog")
            verify(!findChild(picker.contentItem, "timeWheel_h"))
            turn(child(picker, "timeWheel_m"), 1)
            turn(child(picker, "timeWheel_s"), 30)
            mouseClick(picker.leftBar[0].children[0])
            tryCompare(rule, "timeout", 90)
            compare(child(d, "repeatTimeoutButton").text, rule.durationText(90))
            verify(child(d, "repeatTimeoutButton").text !== rule.durationText(0))
        }

        function test_intervalUpToTwoHours() {
            var rule = newRule(null, true)
            var d = open(rule)
            mouseClick(child(d, "repeatIntervalButton"))
            var picker = newest("timePickerDialog")
            var hours = child(picker, "timeWheel_h")
            compare(hours.count, 3)
            turn(hours, 5)
            compare(hours.value, 2)
            // At two hours no minute or second is left to pick.
            var minutes = child(picker, "timeWheel_m")
            tryCompare(minutes, "count", 1)
            turn(minutes, 3)
            mouseClick(picker.leftBar[0].children[0])
            tryCompare(rule, "interval", 7200)
            // Nor from anywhere else.
            verify(!rule.setIntervalMilliseconds(7201000))
            compare(rule.interval, 7200)
            verify(rule.setIntervalMilliseconds(5400999))
            compare(rule.interval, 5400)
        }

        function test_modeRadios() {
            var rule = newRule(null, true)
            var d = open(rule)
            mouseClick(child(d, "repeatMode2"))
            compare(rule.mode, 2)
            mouseClick(child(d, "repeatMode1"))
            compare(rule.mode, 1)
            verify(!child(d, "repeatMode2").checked)
            // A click on the checked radio keeps it.
            mouseClick(child(d, "repeatMode1"))
            compare(rule.mode, 1)
            verify(child(d, "repeatMode1").checked)
            mouseClick(child(d, "repeatMode3"))
            compare(rule.mode, 3)
            mouseClick(child(d, "repeatMode0"))
            compare(rule.mode, 0)
            verify(!child(d, "repeatMode3").checked)
        }

        function test_periodicModeNeedsATimeRange() {
            var rule = newRule('{"mode": 3, "repeatType": 0, "everySomeDays": 1, "timeout": 0, "days": 0, '
                               + '"dateList": [], "from": 0, "to": 0, "interval": 600, "startTime": 0}', false)
            var d = open(rule)
            var radio = child(d, "repeatMode3")
            verify(radio.checked)
            verify(!radio.enabled)
            verify(!child(d, "repeatIntervalButton").enabled)
            mouseClick(radio)
            mouseClick(child(d, "repeatIntervalButton"))
            compare(DialogHost.openDialogs.length, 1)
            mouseClick(child(d, "repeatRangeInfo"))
            var info = newest("detailsDialog")
            compare(info.title, "Warning")
            compare(info.text, "برای استفاده از تکرار دوره ای، باید شرط زمان بصورت بازه ای تعریف کرده باشید")
            compare(rule.mode, 3)
            rule.hasRangeTimeCondition = true
            verify(radio.enabled)
            verify(!findChild(d.contentItem, "repeatRangeInfo").visible)
        }

        function test_startDayIsTodayOnceTheDaysShow() {
            var rule = newRule()
            var d = open(rule)
            compare(rule.startTime, 0)
            daysTab(d)
            tryCompare(rule, "startTime", repeatFixture.midnight("2023-03-21"))
            choose(d, "repeatTypeChoice", 1)
            compare(rule.repeatType, 1)
            compare(child(d, "repeatStartButton").text, "سه‌شنبه 1 فروردین 1402")
            // A start day already set is kept.
            rule.setStartDay(1402, 2, 1)
            var set = rule.startTime
            d.close()
            d = open(rule)
            daysTab(d)
            compare(rule.startTime, set)
        }

        function test_startDayPicked() {
            var rule = newRule()
            var d = open(rule)
            daysTab(d)
            choose(d, "repeatTypeChoice", 1)
            mouseClick(child(d, "repeatStartButton"))
            var picker = newest("datePickerDialog")
            turn(child(picker, "dateWheel_day"), 4)
            mouseClick(child(picker, "datePickerOk"))
            tryCompare(rule, "startTime", repeatFixture.midnight("2023-03-25"))
            backToTheDialog()
            // Closing the picker without a choice changes nothing.
            mouseClick(child(d, "repeatStartButton"))
            picker = newest("datePickerDialog")
            turn(child(picker, "dateWheel_month"), 2)
            picker.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(rule.startTime, repeatFixture.midnight("2023-03-25"))
        }

        function test_periodLabels_data() {
            return [{tag: "en 1", language: "en", days: 1, text: "Daily"},
                    {tag: "en 2", language: "en", days: 2, text: "Every 1 days"},
                    {tag: "en 30", language: "en", days: 30, text: "Every 29 days"},
                    {tag: "fa 3", language: "fa", days: 3, text: "2 روز در میان"},
                    {tag: "ar 3", language: "ar", days: 3, text: "كل 2 من الأيام"}]
        }
        function test_periodLabels(data) {
            Loc.setLanguage(data.language)
            var rule = newRule()
            var d = open(rule)
            daysTab(d)
            choose(d, "repeatTypeChoice", 1)
            if (data.days <= 5)
                choose(d, "repeatPeriodChoice", data.days - 1)
            else
                rule.everySomeDays = data.days // past the entries the popup shows at once
            compare(rule.everySomeDays, data.days)
            compare(child(d, "repeatPeriodChoice").displayText, data.text)
        }

        function test_typeChangeKeepsTheOtherFields() {
            var rule = newRule()
            var d = open(rule)
            daysTab(d)
            choose(d, "repeatTypeChoice", 1)
            choose(d, "repeatPeriodChoice", 4)
            var start = rule.startTime
            choose(d, "repeatTypeChoice", 2)
            compare(rule.repeatType, 2)
            var week = child(d, "repeatWeekDays")
            mouseClick(week, week.width / 14, week.height / 2)
            verify(rule.days !== 0)
            mouseClick(child(d, "repeatDone"))
            compare(answers.length, 1)
            compare(rule.everySomeDays, 5)
            compare(rule.startTime, start)
            var json = JSON.parse(rule.toJson())
            compare(json.repeatType, 2)
            compare(json.everySomeDays, 5)
        }

        function test_dateListKeepsEachDayOnce() {
            var rule = newRule()
            var d = open(rule)
            daysTab(d)
            choose(d, "repeatTypeChoice", 3)
            // Today, 1 Farvardin 1402: 21 March, day 80 of a common year.
            mouseClick(child(d, "repeatAddDate"))
            mouseClick(child(newest("datePickerDialog"), "datePickerOk"))
            tryCompare(rule.dates, "count", 1)
            compare(rule.dateList, [80])
            compare(child(d, "repeatDate0").text, "01 فروردین")
            backToTheDialog()
            mouseClick(child(d, "repeatAddDate"))
            mouseClick(child(newest("datePickerDialog"), "datePickerOk"))
            backToTheDialog()
            compare(rule.dateList, [80])
            // The next day, by a click on the roller.
            mouseClick(child(d, "repeatAddDate"))
            var picker = newest("datePickerDialog")
            var days = child(picker, "dateWheel_day")
            settle(days)
            mouseClick(days, days.width / 2, days.height * 5 / 6)
            settle(days)
            mouseClick(child(picker, "datePickerOk"))
            tryCompare(rule.dates, "count", 2)
            compare(rule.dateList, [80, 81])
            backToTheDialog()
            mouseClick(child(d, "repeatDeleteDate0"))
            compare(rule.dateList, [81])
            tryCompare(rule.dates, "count", 1)
            compare(child(d, "repeatDate0").text, "02 فروردین")
        }

        // ----- The date picker -----

        function openPicker(props) {
            var p = DialogHost.show(datePicker, anchorItem, props)
            verify(p)
            tryCompare(p, "opened", true)
            p.picked.connect(function(y, m, dd) { answers.push([y, m, dd]) })
            return p
        }

        function test_rollersTurnByWheelClickAndKeys() {
            var p = openPicker({first: {year: 1402, month: 1, day: 1}, last: {year: 1402, month: 12, day: 29},
                                initial: {year: 1402, month: 7, day: 5}})
            var day = child(p, "dateWheel_day"), month = child(p, "dateWheel_month"), year = child(p, "dateWheel_year")
            settle(day)
            compare(day.value, 5)
            compare(month.value, 7)
            compare(year.value, 1402)
            compare(year.count, 1)
            turn(day, 2)
            compare(day.value, 7)
            turn(day, -1)
            compare(day.value, 6)
            settle(month)
            mouseClick(month, month.width / 2, month.height * 5 / 6)
            settle(month)
            compare(month.value, 8)
            mouseClick(month, month.width / 2, month.height / 6)
            settle(month)
            compare(month.value, 7)
            keyClick(Qt.Key_Down)
            settle(month)
            compare(month.value, 8)
            mouseClick(child(p, "datePickerOk"))
            compare(answers, [[1402, 8, 6]])
        }

        function test_lastMonthEndsOnTheTwentyNinth() {
            // 1403 is a leap year; the range still ends on 29 Esfand.
            var p = openPicker({first: {year: 1403, month: 1, day: 1}, last: {year: 1403, month: 12, day: 29},
                                initial: {year: 1403, month: 11, day: 30}})
            var day = child(p, "dateWheel_day"), month = child(p, "dateWheel_month")
            settle(day)
            compare(day.count, 30)
            turn(month, 1)
            compare(month.value, 12)
            tryCompare(day, "count", 29)
            mouseClick(child(p, "datePickerOk"))
            compare(answers, [[1403, 12, 29]])
        }

        function test_initialDayOutsideTheRange() {
            var p = openPicker({first: {year: 1402, month: 1, day: 1}, last: {year: 1402, month: 12, day: 29},
                                initial: {year: 1399, month: 5, day: 5}})
            mouseClick(child(p, "datePickerOk"))
            compare(answers, [[1402, 1, 1]])
        }

        function test_mirroredInRightToLeftLanguages_data() {
            return [{tag: "en", language: "en", dayLeft: true},
                    {tag: "fa", language: "fa", dayLeft: false},
                    {tag: "ar", language: "ar", dayLeft: false}]
        }
        function test_mirroredInRightToLeftLanguages(data) {
            Loc.setLanguage(data.language)
            var p = openPicker({})
            var dayX = child(p, "dateWheel_day").mapToItem(null, 0, 0).x
            var monthX = child(p, "dateWheel_month").mapToItem(null, 0, 0).x
            var yearX = child(p, "dateWheel_year").mapToItem(null, 0, 0).x
            compare(dayX < monthX, data.dayLeft)
            compare(monthX < yearX, data.dayLeft)
        }
    }
}
