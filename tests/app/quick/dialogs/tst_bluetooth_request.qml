import QtQuick
import QtTest
import Quorvel

// The Bluetooth pairing request dialog, opened by a music board's request
// through the board router and the window's presenter, with real clicks and
// keys: the code field keeps only its leading digits, "Ok" and "Cancel" answer
// the board, any other way out answers nothing, and the board asks again only
// after the pause that follows its dialog (the pause is run by the test).
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: presenterComponent
        BluetoothRequestPresenter {}
    }

    TestCase {
        name: "BluetoothRequestDialog"
        when: windowShown

        property var presenter: null
        readonly property string sara: '{"name": "Sara", "id": 112, "port": 2}'

        function init() {
            Loc.setLanguage("en")
            bluetoothFixture.setUp()
            presenter = presenterComponent.createObject(scene)
            verify(presenter)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            presenter.destroy()
            presenter = null
            wait(0)
            bluetoothFixture.tearDown()
            Loc.setLanguage("en")
        }

        // The dialog of the board's request, open and ready for keys.
        function ask(board, body) {
            var before = DialogHost.openDialogs.length
            bluetoothFixture.request(board || 31, body || sara)
            tryVerify(function() { return DialogHost.openDialogs.length === before + 1 }, 3000)
            var d = DialogHost.openDialogs[before]
            tryCompare(d, "opened", true)
            return d
        }

        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null }, 3000, name)
            return c
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function answers() {
            return bluetoothFixture.sent().map(function(s) { return JSON.parse(s) })
        }

        function test_layoutAndTexts_data() {
            return [{tag: "en", language: "en", okFirst: true},
                    {tag: "fa", language: "fa", okFirst: false},
                    {tag: "ar", language: "ar", okFirst: false}]
        }

        function test_layoutAndTexts(data) {
            Loc.setLanguage(data.language)
            var d = ask()
            compare(d.width, 350)
            compare(d.height, 300)
            // Persian in every language, the request's name and the player's.
            compare(child(d, "dialogTitle").text, "دسترسی به بلوتوث")
            compare(child(d, "bluetoothQuestion").text,
                    "اگر دسترسی کاربر Saraبه بلوتوث Living room را تایید می کنید، "
                    + "کد ارسال شده برای کاربر را در کادر زیر وارد نمایید")
            var ok = child(d, "bluetoothOk")
            var cancel = child(d, "bluetoothCancel")
            compare(ok.text, Loc.s.ok)
            compare(cancel.text, Loc.s.cancel)
            // "Ok" at the start of the reading direction, "Cancel" at its end.
            compare(ok.mapToItem(null, 0, 0).x < cancel.mapToItem(null, 0, 0).x, data.okFirst)
            // The close button follows the reading direction too.
            var close = child(d, "dialogCloseButton")
            verify(close.visible)
            compare(close.mapToItem(null, 0, 0).x < d.width / 2 + d.x, data.okFirst)
            // The code field has the keys at once.
            tryCompare(child(d, "bluetoothCode"), "activeFocus", true)
        }

        function test_unknownPlayerShowsItsId() {
            var d = ask(32, '{"name": "Ali", "id": 999, "port": 1}')
            verify(child(d, "bluetoothQuestion").text.indexOf("به بلوتوث 999 را") > 0)
        }

        function test_codeKeepsItsLeadingDigits_data() {
            return [
                {tag: "digits", keys: "482913", code: "482913"},
                {tag: "seventh digit", keys: "1234567", code: "123456"},
                {tag: "letters refused", keys: "12a3", code: "123"},
                {tag: "letter first", keys: "x7", code: "7"},
                {tag: "signs and spaces", keys: "-1 .2", code: "12"},
                {tag: "mirrored", keys: "0042", code: "0042", language: "fa"},
            ]
        }

        function test_codeKeepsItsLeadingDigits(data) {
            if (data.language)
                Loc.setLanguage(data.language)
            var d = ask()
            var field = child(d, "bluetoothCode")
            tryCompare(field, "activeFocus", true)
            typeText(data.keys)
            compare(field.text, data.code)
            compare(d.code, data.code)
        }

        // Text that arrives whole (a paste, an input method): the key events
        // of the test cannot carry Persian or Arabic digits.
        function test_textArrivingWholeKeepsItsLeadingDigits_data() {
            return [
                {tag: "pasted digits", before: "", text: "482913", code: "482913"},
                {tag: "pasted too long", before: "12", text: "345678", code: "123456"},
                {tag: "pasted with letters", before: "12", text: "ab34", code: "12"},
                {tag: "pasted word", before: "", text: "code 1234", code: ""},
                {tag: "Persian digits", before: "", text: "۴۸۲۹۱۳", code: "482913"},
                {tag: "Arabic digits", before: "1", text: "٤٨٢", code: "1482"},
            ]
        }

        function test_textArrivingWholeKeepsItsLeadingDigits(data) {
            var d = ask()
            var field = child(d, "bluetoothCode")
            tryCompare(field, "activeFocus", true)
            typeText(data.before)
            field.insert(field.cursorPosition, data.text)
            compare(field.text, data.code)
        }

        function test_letterBetweenDigitsEndsTheCode() {
            // What is kept is the leading run: a letter put before digits
            // drops them.
            var d = ask()
            var field = child(d, "bluetoothCode")
            tryCompare(field, "activeFocus", true)
            typeText("1234")
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Right)
            keyClick("b")
            compare(field.text, "1")
        }

        function test_okSendsTheCode_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_okSendsTheCode(data) {
            Loc.setLanguage(data.language)
            var d = ask()
            var ok = child(d, "bluetoothOk")
            // Nothing to send yet.
            verify(!ok.enabled)
            mouseClick(ok)
            verify(d.opened)
            compare(answers().length, 0)
            mouseClick(child(d, "bluetoothCode"))
            typeText("004829")
            verify(ok.enabled)
            mouseClick(ok)
            var sent = answers()
            compare(sent.length, 1)
            compare(sent[0].code, 4829)
            compare(sent[0].accept, 1)
            compare(sent[0].port, 2)
            compare(sent[0].r, -1)
            compare(sent[0].user, 100)
            compare(sent[0].to, "MUSIC31")
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            // The board's pause has started.
            compare(bluetoothFixture.armed(), [5000])
        }

        function test_cancelRefusesWhateverTheField() {
            var d = ask()
            typeText("1234")
            mouseClick(child(d, "bluetoothCancel"))
            var sent = answers()
            compare(sent.length, 1)
            compare([sent[0].code, sent[0].accept, sent[0].port], [0, 0, 2])
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(bluetoothFixture.armed(), [5000])
        }

        function test_enterAnswersNothing() {
            var d = ask()
            typeText("12")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            verify(d.opened)
            compare(answers().length, 0)
        }

        function test_otherWaysOutAnswerNothing_data() {
            return [{tag: "close button", how: "button"}, {tag: "tap outside", how: "outside"},
                    {tag: "escape", how: "escape"}]
        }

        function test_otherWaysOutAnswerNothing(data) {
            var d = ask()
            typeText("12")
            if (data.how === "button")
                mouseClick(child(d, "dialogCloseButton"))
            else if (data.how === "outside")
                mouseClick(scene, 5, 5)
            else
                keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers().length, 0)
            compare(bluetoothFixture.armed(), [5000])
        }

        function test_boardAsksAgainAfterThePause() {
            var d = ask()
            // One dialog per board while it is open.
            bluetoothFixture.request(31, sara)
            wait(0)
            compare(DialogHost.openDialogs.length, 1)
            // Another board's request opens its own.
            var other = ask(32, '{"name": "Ali", "id": 122, "port": 1}')
            compare(DialogHost.openDialogs.length, 2)
            other.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(bluetoothFixture.armed(), [5000, 5000])
            // Within the pause the board's requests open nothing.
            bluetoothFixture.request(31, sara)
            wait(0)
            compare(DialogHost.openDialogs.length, 0)
            verify(bluetoothFixture.waiting(31))
            // The pause is over: the next request opens a dialog again.
            bluetoothFixture.runArmed()
            verify(!bluetoothFixture.waiting(31))
            ask()
            compare(answers().length, 0)
        }

        function test_withoutAPresenterNothingOpens() {
            presenter.destroy()
            wait(0)
            bluetoothFixture.request(31, sara)
            wait(0)
            compare(DialogHost.openDialogs.length, 0)
            // The board is not held back: a presenter made now shows its next request.
            verify(!bluetoothFixture.waiting(31))
            presenter = presenterComponent.createObject(scene)
            ask()
        }

        function test_newestPresenterShows() {
            var second = presenterComponent.createObject(scene)
            var seen = []
            presenter.shown.connect(function(d) { seen.push("first") })
            second.shown.connect(function(d) { seen.push("second") })
            ask()
            compare(seen, ["second"])
            DialogHost.openDialogs[0].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            bluetoothFixture.runArmed()
            // The newest goes: the one made before it shows the requests again.
            second.destroy()
            wait(0)
            ask()
            compare(seen, ["second", "first"])
        }
    }
}
