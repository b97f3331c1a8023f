import QtQuick
import QtTest
import Quorvel

// The phone sign-in page with real keys and clicks: the number field's input
// rule, the two steps, the new-account name, and the 120-second countdown,
// whose seconds the test gives instead of waiting for them. The session's
// calls go to `fakeCloud` (shell_pages_hooks.cpp).
Item {
    id: root
    width: 800
    height: 720

    Component {
        id: pageComponent
        CheckPhonePage { anchors.fill: parent }
    }

    TestCase {
        name: "CheckPhonePage"
        when: windowShown

        readonly property string sent: '{"response":"sent","message":"ok","content":{"user_id":7,"email":"alice@example.com"}}'

        function init() {
            fakeCloud.reset()
            Loc.setLanguage("fa")
        }

        function openPage() {
            var page = createTemporaryObject(pageComponent, root)
            verify(page)
            page.signIn.manualClock = true
            // The fields are clicked where the page's layout has placed them.
            waitForItemPolished(findChild(page, "mobileField").parent.parent)
            return page
        }
        function field(page) { return findChild(page, "mobileField") }
        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }
        function enterNumber(page, number) {
            mouseClick(field(page))
            typeText(number)
        }
        function askCode(page) {
            enterNumber(page, "09121234567")
            mouseClick(findChild(page, "continueButton"))
            verify(page.signIn.codeStep)
            waitForCodeSection(page)
        }
        // The code section slides open; clicks land once it is open.
        function waitForCodeSection(page) {
            var section = findChild(page, "codeSection")
            var column = findChild(page, "codeColumn")
            tryVerify(function() { return section.height > 0 && Math.abs(section.height - column.implicitHeight) < 0.5 })
            // Change takes clicks only once the slide has stopped, at the
            // place its row has laid it out.
            tryVerify(function() { return page.codeStepSettled })
            waitForItemPolished(findChild(page, "changeButton").parent)
        }

        function test_numberRule() {
            var page = openPage()
            var f = field(page)
            mouseClick(f)
            keyClick("9")
            compare(f.text, "")                 // only a leading 0 is taken
            keyClick("0")
            keyClick("8")
            compare(f.text, "0")                // after "0" only "09..." goes on
            keyClick("9")
            typeText("12345678")
            compare(f.text, "0912345678")
            verify(!findChild(page, "continueButton").visible) // 10 characters: no button
            keyClick("9")
            compare(f.text, "09123456789")
            verify(findChild(page, "continueButton").visible)
            keyClick("1")
            compare(f.text, "09123456789")      // a twelfth digit is dropped
            keyClick("a")
            compare(f.text, "09123456789")
            compare(page.signIn.mobile, "09123456789")
        }

        function test_pastedTextKeepsOnlyTheNumber() {
            var page = openPage()
            var f = field(page)
            mouseClick(f)
            typeText("09")
            f.insert(f.length, "12x34")        // like a paste into the field
            f.textEdited()
            compare(f.text, "0912")
        }

        // Enter sends only a whole number, as the (then shown) Continue button does.
        function test_enterAsksForTheCode_data() {
            return [
                {tag: "prefix only", number: "09", key: Qt.Key_Return, calls: 0},
                {tag: "ten digits", number: "0912123456", key: Qt.Key_Return, calls: 0},
                {tag: "ten digits, keypad Enter", number: "0912123456", key: Qt.Key_Enter, calls: 0},
                {tag: "eleven digits", number: "09121234567", key: Qt.Key_Return, calls: 1},
                {tag: "eleven digits, keypad Enter", number: "09121234567", key: Qt.Key_Enter, calls: 1},
            ]
        }
        function test_enterAsksForTheCode(data) {
            var page = openPage()
            fakeCloud.checkReply = sent
            enterNumber(page, data.number)
            compare(findChild(page, "continueButton").visible, data.calls > 0)
            keyClick(data.key)
            compare(fakeCloud.checkCalls, data.calls)
            compare(page.signIn.codeStep, data.calls > 0)
            if (data.calls > 0) {
                compare(fakeCloud.lastMobile, data.number)
                keyClick(data.key)                  // once more on the code step
                compare(fakeCloud.checkCalls, 1)
            }
        }

        // A Persian or Arabic keyboard types its own digits: they are the digits they show.
        function test_persianAndArabicDigits_data() {
            return [
                {tag: "Persian", mobile: "\u06F0\u06F9\u06F1\u06F2\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7",
                 code: "\u06F1\u06F2\u06F3\u06F4\u06F5"},
                {tag: "Arabic-Indic", mobile: "\u0660\u0669\u0661\u0662\u0661\u0662\u0663\u0664\u0665\u0666\u0667",
                 code: "\u0661\u0662\u0663\u0664\u0665"},
                {tag: "mixed", mobile: "0\u06F9\u06612\u06F123\u06645\u06F6\u0667",
                 code: "1\u06F23\u06645"},
            ]
        }
        function test_persianAndArabicDigits(data) {
            var page = openPage()
            fakeCloud.checkReply = sent
            mouseClick(field(page))
            verify(InputHooks.typeText(data.mobile))
            compare(field(page).text, "09121234567")
            compare(page.signIn.mobile, "09121234567")
            verify(findChild(page, "continueButton").visible)
            mouseClick(findChild(page, "continueButton"))
            compare(fakeCloud.lastMobile, "09121234567")
            waitForCodeSection(page)
            verify(InputHooks.typeText(data.code))
            compare(findChild(findChild(page, "codeBoxes"), "codeInput").text, "12345")
            compare(fakeCloud.loginCalls, 1)
            compare(fakeCloud.lastCode, "12345")
        }

        // The second and third clicks of a fast triple click land where
        // Continue was, on Change: they must not undo the step and ask again.
        function test_tripleClickAsksOnce() {
            var page = openPage()
            fakeCloud.checkReply = sent
            enterNumber(page, "09121234567")
            var button = findChild(page, "continueButton")
            var at = button.mapToItem(root, button.width / 2, button.height / 2)
            mouseClick(root, at.x, at.y)
            mouseClick(root, at.x, at.y)
            mouseClick(root, at.x, at.y)
            compare(fakeCloud.checkCalls, 1)
            verify(page.signIn.codeStep)
            waitForCodeSection(page)
            verify(page.signIn.codeStep)
            compare(fakeCloud.checkCalls, 1)
        }

        function test_firstCodeBoxTakesTheFocus() {
            var page = openPage()
            fakeCloud.checkReply = sent
            askCode(page)
            var input = findChild(findChild(page, "codeBoxes"), "codeInput")
            tryCompare(input, "activeFocus", true)
            typeText("12")                           // no click first
            compare(page.signIn.pin, "12")
        }

        function test_newAccountNameTakesTheFocus() {
            var page = openPage()
            fakeCloud.checkReply = '{"response":"sent","content":{}}'
            askCode(page)
            tryCompare(findChild(page, "nameField"), "activeFocus", true)
        }

        function test_countdownRunsOut() {
            var page = openPage()
            fakeCloud.checkReply = sent
            askCode(page)
            var s = page.signIn
            var bar = findChild(page, "countdownBar")
            var fill = findChild(page, "countdownFill")
            compare(s.countdown, 120)
            verify(s.countdownRunning)
            tryCompare(bar, "height", 6)
            compare(fill.width, bar.width)      // full at the start
            verify(field(page).readOnly)
            verify(findChild(page, "changeButton").visible)
            verify(findChild(page, "codeSection").visible)
            verify(!findChild(page, "nameField").visible) // an existing account
            compare(findChild(page, "emailText").text.indexOf("al***ce@example.com") >= 0, true)

            // A digit typed now is kept when time runs out... then cleared.
            mouseClick(findChild(page, "codeBoxes"))
            typeText("12")
            compare(s.pin, "12")
            for (var i = 0; i < 60; ++i)
                s.tick()
            compare(s.countdown, 60)
            fuzzyCompare(fill.width, bar.width / 2, 0.5)
            for (i = 0; i < 59; ++i)
                s.tick()
            compare(s.countdown, 1)
            verify(s.codeStep)
            s.tick()                            // the 120th second
            verify(!s.codeStep)
            compare(s.countdown, 0)
            compare(s.pin, "")
            compare(s.name, "")
            verify(!s.countdownRunning)
            compare(findChild(findChild(page, "codeBoxes"), "codeInput").text, "")
            compare(field(page).text, "09121234567") // the number stays
            verify(!field(page).readOnly)
            tryCompare(bar, "height", 0)
        }

        function test_waitingSecondsFromTheServer() {
            var page = openPage()
            fakeCloud.checkReply = '{"response":"notSent","message":45,"content":{"user_id":7}}'
            askCode(page)
            compare(page.signIn.countdown, 45)
            var bar = findChild(page, "countdownBar")
            fuzzyCompare(findChild(page, "countdownFill").width, bar.width * 45 / 120, 0.5)
        }

        function test_noWaitingTimeReturnsAtTheFirstTick() {
            var page = openPage()
            fakeCloud.checkReply = '{"response":"notSent","content":{"user_id":7}}'
            askCode(page)
            compare(page.signIn.countdown, 0)
            page.signIn.tick()
            verify(!page.signIn.codeStep)
        }

        function test_failedCheckStaysOnTheNumber() {
            var page = openPage()
            fakeCloud.checkReply = ""               // the REST client already told why
            enterNumber(page, "09121234567")
            mouseClick(findChild(page, "continueButton"))
            compare(fakeCloud.checkCalls, 1)
            verify(!page.signIn.codeStep)
            verify(!page.signIn.busy)
            compare(field(page).text, "09121234567")
            fakeCloud.checkReply = "null"
            mouseClick(findChild(page, "continueButton"))
            verify(!page.signIn.codeStep)
            verify(!page.signIn.busy)
        }

        function test_newAccountNeedsAName() {
            var page = openPage()
            fakeCloud.checkReply = '{"response":"sent","content":{}}'
            askCode(page)
            var s = page.signIn
            var name = findChild(page, "nameField")
            var boxes = findChild(page, "codeBoxes")
            verify(s.newAccount)
            tryCompare(name, "visible", true)
            waitForCodeSection(page)
            verify(!boxes.enabled)
            verify(!findChild(page, "emailText").visible)
            mouseClick(name)
            typeText("Sara")
            compare(s.name, "Sara")
            verify(boxes.enabled)
            mouseClick(boxes)
            typeText("12a345")
            compare(fakeCloud.loginCalls, 1)      // the fifth digit signs in
            compare(fakeCloud.lastCode, "12345")
            compare(fakeCloud.lastName, "Sara")
            verify(s.busy)
            verify(!boxes.enabled)
            tryCompare(findChild(page, "codeProgress"), "opacity", 1)
            fakeCloud.finishLogin(false)          // a wrong code: stay, correct it
            verify(!s.busy)
            verify(s.codeStep)
            compare(s.pin, "12345")
            verify(boxes.enabled)
        }

        function test_changeThenAskAgainKeepsOneCountdown() {
            var page = openPage()
            fakeCloud.checkReply = sent
            askCode(page)
            mouseClick(findChild(page, "changeButton"))
            var s = page.signIn
            verify(!s.codeStep)
            compare(s.countdown, 0)
            verify(!s.countdownRunning)
            mouseClick(findChild(page, "continueButton"))
            compare(fakeCloud.checkCalls, 2)
            verify(s.codeStep)
            compare(s.countdown, 120)
            verify(s.countdownRunning)
            s.tick()
            compare(s.countdown, 119)             // one second, not two
        }

        function test_languageButtonSitsAtTheStart() {
            var page = openPage()
            var button = findChild(page, "languageButton")
            verify(button.mapToItem(root, 0, 0).x > root.width / 2)     // Persian: right
            compare(page.settingsDialog, null)      // made at the first press, not with the page
            mouseClick(button)
            var dialog = page.settingsDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.width, 400)
            compare(dialog.height, 200)
            mouseClick(findChild(dialog.contentItem, "languageRow"))
            var picker = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                picker = open.length > 0 ? open[open.length - 1] : null
                return picker !== null && picker.objectName === "pickerDialog" && picker.opened
            })
            var english = null
            tryVerify(function() { english = findChild(picker.contentItem, "pickerRow0"); return english !== null })
            compare(english.text, "English")
            mouseClick(english)
            compare(Loc.language, "en")
            tryVerify(function() { return !picker.visible })   // closed, then deleted by its host
            compare(messagesFixture.storeText("locale"), "en")     // the choice is kept
            mouseClick(findChild(dialog.contentItem, "settingsDone"))
            tryCompare(dialog, "visible", false)
            verify(button.mapToItem(root, 0, 0).x < root.width / 2)     // English: left
            Loc.setLanguage("fa")
        }
    }
}
