import QtQuick
import QtTest
import Quorvel

// The dialog frame and the simple dialogs and pickers, with real clicks and
// keys: sizes from the window, answers only after the dialog has closed, no
// answer from the close button, and the edge cases people run into.
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Rectangle { id: heroTile; x: 40; y: 460; width: 100; height: 100; color: "teal" }

    Component { id: baseDialog; BaseDialogStructure {} }
    Component { id: confirmationDialog; ConfirmationDialog {} }
    Component { id: detailsDialog; DetailsDialog {} }
    Component { id: heroRoute; HeroDialogRoute {} }
    Component { id: numberPickerDialog; NumberPickerDialog {} }
    Component { id: persianTimePickerDialog; PersianTimePickerDialog {} }
    Component { id: pickerDialog; PickerDialog {} }
    Component { id: choiceList; ChoiceListModel {} }
    Component { id: renameDialog; RenameDialog {} }
    Component { id: sliderPickerDialog; SliderPickerDialog {} }
    Component { id: twoButtonsDialog; TwoButtonsDialog {} }

    TestCase {
        name: "SimpleDialogs"
        when: windowShown

        property var answers: []

        function init() {
            Loc.setLanguage("en")
            answers = []
            dialogsFixture.setUp()
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function openDialog(type, props) {
            var d = DialogHost.show(type, anchorItem, props || {})
            verify(d, type)
            tryCompare(d, "opened", true)
            return d
        }

        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null }, 3000, name)
            return c
        }

        // ----- The frame -----

        function test_frameSizeAndClose() {
            var d = openDialog(baseDialog, {})
            // 800 x 600 is landscape: min(720, 1000) x min(510, 800).
            compare(d.width, 720)
            compare(d.height, 510)
            // Without a title the header keeps the height of one line.
            verify(child(d, "dialogTitle").height > 15)
            var closes = 0
            d.closedByButton.connect(function() {
                verify(!d.opened)           // the dialog has gone first
                closes++
            })
            mouseClick(child(d, "dialogCloseButton"))
            compare(closes, 1)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_frameGivenSizes() {
            // A portrait size is ignored in landscape; a given width is used even above the cap.
            var d = openDialog(baseDialog, {portraitSize: Qt.size(300, 300)})
            compare(d.width, 720)
            d.close()
            d = openDialog(baseDialog, {landscapeSize: Qt.size(700, 300)})
            compare(d.width, 700)
            compare(d.height, 300)
        }

        // The dialog names its row of the size table; the row comes before
        // a size the dialog gives, and an orientation the row leaves open
        // takes the dialog's own size. The window keeps the frame off its edges.
        function test_frameFromItsRow_data() {
            return [
                {tag: "fixed", props: {sizeRow: DialogSizes.MultiMeter}, width: 400, height: 500},
                {tag: "before a given size",
                 props: {sizeRow: DialogSizes.MultiMeter, landscapeSize: Qt.size(700, 300)}, width: 400, height: 500},
                {tag: "shares of the window, kept off its edges",
                 props: {sizeRow: DialogSizes.Thermostat}, width: 760, height: 552},
                {tag: "its landscape", props: {sizeRow: DialogSizes.AcLandscape, portraitSize: Qt.size(300, 500)},
                 width: 600, height: 300},
                {tag: "no row", props: {sizeRow: DialogSizes.Shared, landscapeSize: Qt.size(700, 300)},
                 width: 700, height: 300}
            ]
        }

        function test_frameFromItsRow(data) {
            var d = openDialog(baseDialog, data.props)
            compare(d.width, data.width)
            compare(d.height, data.height)
        }

        function test_frameFullScreenAndNoCloseButton() {
            var d = openDialog(baseDialog, {fullScreen: true, closeButton: false, title: "T"})
            compare(d.width, scene.width)
            compare(d.height, scene.height)
            compare(d.background.radius, 0)
            verify(!child(d, "dialogCloseButton").visible)
        }

        function test_headerFollowsTheReadingDirection_data() {
            return [{tag: "en", language: "en", closeLeft: true},
                    {tag: "fa", language: "fa", closeLeft: false},
                    {tag: "ar", language: "ar", closeLeft: false}]
        }

        function test_headerFollowsTheReadingDirection(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(baseDialog, {title: "Title"})
            var close = child(d, "dialogCloseButton")
            var title = child(d, "dialogTitle")
            var closeX = close.mapToItem(null, 0, 0).x
            var titleX = title.mapToItem(null, 0, 0).x
            compare(closeX < titleX, data.closeLeft)
        }

        // ----- Confirmation -----

        function test_confirmation() {
            var d = openDialog(confirmationDialog, {text: "Sure?"})
            compare(d.width, 400)
            compare(d.height, 200)
            verify(!child(d, "dialogCloseButton").visible)
            d.result.connect(function(ok) { answers.push([ok, d.opened]) })
            mouseClick(child(d, "confirmationOk"))
            compare(answers, [[true, false]])
            d = openDialog(confirmationDialog, {text: "Sure?"})
            d.result.connect(function(ok) { answers.push([ok, d.opened]) })
            mouseClick(child(d, "confirmationCancel"))
            compare(answers[1], [false, false])
        }

        function test_confirmationCancelAtTheStart_data() {
            return [{tag: "en", language: "en", cancelLeft: true}, {tag: "fa", language: "fa", cancelLeft: false}]
        }

        function test_confirmationCancelAtTheStart(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(confirmationDialog, {text: "?"})
            var cancelX = child(d, "confirmationCancel").mapToItem(null, 0, 0).x
            var okX = child(d, "confirmationOk").mapToItem(null, 0, 0).x
            compare(cancelX < okX, data.cancelLeft)
        }

        // ----- Rename -----

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_renameMinimumLength() {
            var d = openDialog(renameDialog, {text: "", title: "Code", minLength: 8})
            var field = child(d, "renameField")
            var confirm = d.leftBar[0]
            tryCompare(field, "activeFocus", true)
            typeText("1234567")
            compare(field.text, "1234567")
            verify(!confirm.enabled)
            typeText("8")
            verify(confirm.enabled)
            d.result.connect(function(t) { answers.push(t) })
            // Enter delivers nothing.
            keyClick(Qt.Key_Return)
            compare(answers.length, 0)
            verify(d.visible)
            mouseClick(confirm)
            compare(answers, ["12345678"])
            verify(!d.opened)
        }

        function test_renameEmptyAllowedWithoutMinimum() {
            var d = openDialog(renameDialog, {text: "", title: "Name"})
            d.result.connect(function(t) { answers.push(t) })
            verify(d.leftBar[0].enabled)
            mouseClick(d.leftBar[0])
            compare(answers, [""])
        }

        function test_renamePattern() {
            var d = openDialog(renameDialog, {text: "12345", title: "Code", pattern: "[0-9]{6}$",
                                              textDirection: Qt.LeftToRight})
            d.result.connect(function(t) { answers.push(t) })
            mouseClick(d.leftBar[0])
            // Refused: a message, the dialog stays with its text.
            compare(answers.length, 0)
            verify(d.visible)
            compare(dialogsFixture.snackbars(), [Loc.s.inputErrorTitle + "|" + Loc.s.inputNotValid])
            var field = child(d, "renameField")
            field.forceActiveFocus()
            field.text = ""
            typeText("a123456")
            mouseClick(d.leftBar[0])
            compare(answers, ["a123456"])
        }

        function test_renameSecret_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }
        function test_renameSecret(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(renameDialog, {text: "", title: "PIN", secret: true, textDirection: Qt.LeftToRight})
            var field = child(d, "renameField")
            var eye = child(d, "renameReveal")
            tryCompare(field, "activeFocus", true)
            // Masked from the start, kept from the input method's memory.
            verify(eye.visible)
            verify(!eye.checked)
            compare(field.echoMode, TextInput.Password)
            verify(field.inputMethodHints & Qt.ImhSensitiveData)
            typeText("4711")
            compare(field.displayText, "\u2022\u2022\u2022\u2022")
            // The eye shows it until pressed again; the keys still reach the field.
            mouseClick(eye)
            compare(field.echoMode, TextInput.Normal)
            compare(field.displayText, "4711")
            verify(field.activeFocus)
            typeText("2")
            mouseClick(eye)
            compare(field.displayText, "\u2022\u2022\u2022\u2022\u2022")
            d.result.connect(function(t) { answers.push(t) })
            mouseClick(child(d, "renameConfirm"))
            compare(answers, ["47112"])
        }

        function test_renamePlainByDefault() {
            var d = openDialog(renameDialog, {text: "Hall", title: "Name"})
            compare(child(d, "renameField").echoMode, TextInput.Normal)
            compare(child(d, "renameField").displayText, "Hall")
            verify(!child(d, "renameReveal").visible)
        }

        function test_renameCloseGivesNoAnswer() {
            var d = openDialog(renameDialog, {text: "x", title: "Name"})
            d.result.connect(function(t) { answers.push(t) })
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
        }

        // ----- Picker and details -----

        function choices(list) {
            var m = choiceList.createObject(scene, {choices: list})
            verify(modelTester.watch(m))
            return m
        }

        function test_picker() {
            var d = openDialog(pickerDialog, {title: "Pick", model: choices([{key: "a", label: "A"}, {key: "b", label: "B"}])})
            compare(d.width, 300)
            compare(d.height, 480)
            var row = child(d, "pickerRow1")
            compare(row.text, "B")
            compare(row.width, row.height * 5)
            d.selected.connect(function(key, at) { answers.push([key, at, d.opened]) })
            mouseClick(row)
            compare(answers, [["b", 1, false]])
        }

        // An open picker follows its list: a rename changes the row in place,
        // an added row shows, a removed one goes; a click answers the row's
        // key as it is now.
        function test_pickerFollowsItsList() {
            var m = choices([{key: "3", label: "Ground"}, {key: "4", label: "First"}])
            var d = openDialog(pickerDialog, {title: "Pick", model: m})
            var first = child(d, "pickerRow0")
            compare(first.text, "Ground")
            m.choices = [{key: "3", label: "Lobby"}, {key: "4", label: "First"}, {key: "5", label: "Roof"}]
            compare(child(d, "pickerRow0"), first)   // the same row, relabelled
            compare(first.text, "Lobby")
            compare(child(d, "pickerRow2").text, "Roof")
            m.choices = [{key: "4", label: "First"}, {key: "5", label: "Roof"}]
            tryCompare(child(d, "pickerList"), "count", 2)
            compare(modelTester.resets(m), 0)
            d.selected.connect(function(key, at) { answers.push([key, at]) })
            mouseClick(child(d, "pickerRow1"))
            compare(answers, [["5", 1]])
        }

        function test_emptyPicker() {
            var d = openDialog(pickerDialog, {title: "Pick", model: choices([])})
            d.selected.connect(function(key) { answers.push(key) })
            compare(child(d, "pickerList").count, 0)
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
        }

        function test_details() {
            var d = openDialog(detailsDialog, {title: "About", text: "Text"})
            verify(!child(d, "dialogCloseButton").visible)
            compare(d.width, 500)
            d.understood.connect(function() { answers.push(d.opened) })
            mouseClick(child(d, "detailsUnderstand"))
            compare(answers, [false])
            // Without a listener the button only closes.
            d = openDialog(detailsDialog, {title: "About", text: "Text"})
            mouseClick(child(d, "detailsUnderstand"))
            verify(!d.opened)
        }

        // ----- Two buttons -----

        function test_twoButtons() {
            var d = openDialog(twoButtonsDialog, {text: "Save or go on?", button1: "ذخیره", button2: "Continue"})
            d.result.connect(function(w) { answers.push([w, d.opened]) })
            mouseClick(findChild(d.contentItem, "twoButtonsButton2"))
            compare(answers, [[TwoButtonsDialog.Button2, false]])
            // A tap on the card's text closes without an answer.
            d = openDialog(twoButtonsDialog, {text: "Save or go on?", button1: "a", button2: "b"})
            var card = findChild(d.contentItem, "twoButtonsCard")
            compare(card.width, scene.width - 40)
            compare(card.height, 150)
            d.result.connect(function(w) { answers.push(w) })
            mouseClick(findChild(d.contentItem, "twoButtonsText"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 1)
        }

        // The question and its buttons keep to the card's right edge in every
        // language (the schedule editor's save-or-continue question).
        function test_twoButtonsRightToLeft_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_twoButtonsRightToLeft(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(twoButtonsDialog, {text: Loc.s.scheduleSaveOrContinue, button1: Loc.s.scheduleSave,
                                                  button2: Loc.s.scheduleContinue})
            var card = child(d, "twoButtonsCard")
            var text = child(d, "twoButtonsText")
            compare(text.effectiveHorizontalAlignment, Text.AlignRight)
            var inner = text.parent
            for (var i = 1; i <= 2; ++i) {
                var button = child(d, "twoButtonsButton" + i)
                verify(button.width < inner.width / 2)
                var right = button.mapToItem(card, button.width, 0).x
                compare(right, card.width - 8)
            }
        }

        // ----- Number picker -----

        function test_numberPickerBounds() {
            var d = openDialog(numberPickerDialog, {title: "تعداد دفعات استارت", value: 3, min: 1, max: 10})
            var wheel = findChild(d.contentItem, "numberWheel")
            compare(wheel.count, 10)
            compare(wheel.model[0], 1)
            compare(wheel.model[wheel.count - 1], 10)
            compare(wheel.currentIndex, 2)
            // Turning the wheel with the mouse wheel stores the number.
            mouseWheel(wheel, wheel.width / 2, wheel.height / 2, 0, -120)
            tryVerify(function() { return d.value !== 3 })
            wheel.currentIndex = wheel.count - 1
            compare(d.value, 10)
            d.result.connect(function(v) { answers.push([v, d.opened]) })
            mouseClick(findChild(d.contentItem, "numberPickerOk"))
            compare(answers, [[10, false]])
        }

        // ----- Slider picker -----

        function test_sliderSteps_data() {
            return [{tag: "0..100", min: 0, max: 100, step: 1},
                    {tag: "-20..20", min: -20, max: 20, step: 2},
                    {tag: "0..12", min: 0, max: 12, step: 1}]
        }

        function test_sliderSteps(data) {
            var d = openDialog(sliderPickerDialog, {title: "Level", value: data.min, min: data.min, max: data.max})
            var slider = child(d, "pickerSlider")
            compare(slider.stepSize, data.step)
        }

        function test_sliderRunsLeftToRightInEveryLanguage_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        // Levels read left to right whatever the language: the minimum at the
        // left, the thumb moving right as the value grows.
        function test_sliderRunsLeftToRightInEveryLanguage(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(sliderPickerDialog, {title: "Count", value: 3, min: 0, max: 12})
            var slider = child(d, "pickerSlider")
            compare(slider.mirrored, false)
            // The thumb of 3 on 0..12 stands in the left quarter, the filled
            // quarter of the track from the left end up to it.
            var handle = slider.handle
            var from = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            verify(from.x < slider.leftPadding + slider.availableWidth / 2, "thumb at " + from.x)
            var fill = child(d, "pickerSliderFill")
            var track = fill.parent
            compare(fill.width, track.width / 4)
            compare(fill.x, 0)
            // A real drag of the thumb to the right raises the value.
            var handleX = handle.x
            mousePress(slider, from.x, from.y)
            for (var i = 1; i <= 5; ++i)
                mouseMove(slider, from.x + 20 * i, from.y)
            mouseRelease(slider, from.x + 100, from.y)
            verify(d.value > 3, "value " + d.value)
            verify(handle.x > handleX)
            // And back to the left lowers it again.
            var raised = d.value
            from = handle.mapToItem(slider, handle.width / 2, handle.height / 2)
            mousePress(slider, from.x, from.y)
            for (i = 1; i <= 5; ++i)
                mouseMove(slider, from.x - 20 * i, from.y)
            mouseRelease(slider, from.x - 100, from.y)
            verify(d.value < raised, "value " + d.value)
            mouseClick(slider, slider.width - slider.rightPadding - 1, slider.height / 2)
            compare(d.value, 12)
            mouseClick(slider, slider.leftPadding + 1, slider.height / 2)
            compare(d.value, 0)
            d.close()
            // Steps of 2 on -20..20 stay whole.
            d = openDialog(sliderPickerDialog, {title: "Level", value: 0, min: -20, max: 20})
            slider = child(d, "pickerSlider")
            mouseClick(slider, slider.leftPadding + slider.availableWidth * 0.53, slider.height / 2)
            compare(d.value % 2, 0)
            d.result.connect(function(v) { answers.push([v, d.opened]) })
            mouseClick(child(d, "sliderPickerOk"))
            compare(answers[0][1], false)
            compare(answers[0][0] % 2, 0)
        }

        function test_sliderBubbleStaysUnderTheTitle_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }
        function test_sliderBubbleStaysUnderTheTitle(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(sliderPickerDialog, {title: "Level", value: 40, min: 0, max: 100})
            var slider = child(d, "pickerSlider")
            var title = findChild(d.contentItem, "dialogTitle")
            mousePress(slider, slider.leftPadding + slider.availableWidth * 0.6, slider.height / 2)
            var bubble = findChild(slider, "sliderBubble")
            verify(bubble)
            tryCompare(bubble, "opened", true)
            compare(bubble.text, String(d.value))
            // The bubble's top lies below the title's bottom, inside the dialog.
            var top = bubble.contentItem.mapToItem(null, 0, 0).y - bubble.topPadding
            verify(top >= title.mapToItem(null, 0, title.height).y,
                   "bubble at " + top + " over the title ending at " + title.mapToItem(null, 0, title.height).y)
            verify(top + bubble.height <= d.contentItem.mapToItem(null, 0, d.contentItem.height).y)
            mouseRelease(slider, slider.leftPadding + slider.availableWidth * 0.6, slider.height / 2)
            tryCompare(bubble, "visible", false)
        }

        // ----- Time picker -----

        function test_timePickerNinetySeconds() {
            var t = DialogRules.timeFromMilliseconds(90000)
            var d = openDialog(persianTimePickerDialog, {time: t})
            compare(d.width, 400)
            compare(d.height, 300)
            var h = child(d, "timeWheel_h"), m = child(d, "timeWheel_m"), s = child(d, "timeWheel_s")
            tryVerify(function() { return h.ready && m.ready && s.ready })
            compare(h.model[h.currentIndex], 0)
            compare(m.model[m.currentIndex], 1)
            compare(s.model[s.currentIndex], 30)
            verify(!findChild(d.contentItem, "timeWheel_ms"))
            s.currentIndex = 45
            d.result.connect(function(time) { answers.push(time) })
            mouseClick(d.leftBar[0].children[0])
            compare(answers.length, 1)
            compare(answers[0], t)        // the very object handed in
            compare([t.h, t.m, t.s], [0, 1, 45])
            compare(t.milliseconds, 90000) // the total waits for the caller
            compare(DialogRules.timeToMilliseconds(t), 105000)
        }

        // Escape closes without applying: the time handed in stays as it was.
        function test_timePickerEscapeKeepsTheTime() {
            var t = DialogRules.timeFromMilliseconds(90000)
            var d = openDialog(persianTimePickerDialog, {time: t})
            var s = child(d, "timeWheel_s")
            tryVerify(function() { return s.ready })
            s.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryVerify(function() { return s.model[s.currentIndex] !== 30 })
            d.result.connect(function(time) { answers.push(time) })
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
            compare([t.h, t.m, t.s], [0, 1, 30])
        }

        function test_timePickerWheels() {
            var d = openDialog(persianTimePickerDialog, {time: DialogRules.timeFromMilliseconds(0), hasHour: false,
                                                         hasMilliSecond: true, hasDay: true,
                                                         maxTime: {day: 30, h: 23, m: 4, s: 59, ms: 980}})
            compare(child(d, "timeWheel_m").count, 5)
            compare(child(d, "timeWheel_s").count, 60)
            compare(child(d, "timeWheel_day").count, 31)
            var ms = child(d, "timeWheel_ms")
            compare(ms.count, 50)
            compare(ms.model[1], 20)
            compare(ms.model[49], 980)
            verify(!findChild(d.contentItem, "timeWheel_h"))
        }

        function test_timePickerOrderInEveryLanguage_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_timePickerOrderInEveryLanguage(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(persianTimePickerDialog, {time: DialogRules.timeFromMilliseconds(0), hasDay: true,
                                                         hasMilliSecond: true})
            var keys = ["day", "h", "m", "s", "ms"]
            var last = -1
            for (var i = 0; i < keys.length; ++i) {
                var x = child(d, "timeWheel_" + keys[i]).mapToItem(null, 0, 0).x
                verify(x > last, keys[i])
                last = x
                var lx = child(d, "timeLabel_" + keys[i]).mapToItem(null, 0, 0).x
                var cellX = child(d, "timeWheel_" + keys[i]).parent.mapToItem(null, 0, 0).x
                verify(Math.abs(lx - cellX) < 2, "label over its wheel")
            }
        }

        // ----- The dialog that grows out of its tile -----

        function test_heroRoute() {
            var r = DialogHost.show(heroRoute, anchorItem, {title: "Hall", origin: heroTile})
            verify(r)
            // It starts over its tile, at the tile's size.
            var start = r.background.mapToItem(scene, r.background.width / 2, r.background.height / 2)
            verify(Math.abs(start.x - 90) < 15 && Math.abs(start.y - 510) < 15, start.x + "," + start.y)
            verify(r.background.mapToItem(scene, r.background.width, 0).x
                   - r.background.mapToItem(scene, 0, 0).x < 150)
            tryCompare(r, "opened", true)
            // And ends in the window's middle at its own size.
            var end = r.background.mapToItem(scene, r.background.width / 2, r.background.height / 2)
            verify(Math.abs(end.x - scene.width / 2) < 1.5 && Math.abs(end.y - scene.height / 2) < 1.5)
            // A tap on the barrier leaves it open.
            mouseClick(anchorItem, 1, 1)
            verify(r.opened)
            r.close()
        }

        function test_closeGivesNoAnswer_data() {
            return [{tag: "slider", type: sliderPickerDialog, props: {value: 1, min: 0, max: 100}},
                    {tag: "time", type: persianTimePickerDialog, props: {}}]
        }

        function test_closeGivesNoAnswer(data) {
            var d = openDialog(data.type, data.props)
            d.result.connect(function(v) { answers.push(v) })
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
        }
    }
}
