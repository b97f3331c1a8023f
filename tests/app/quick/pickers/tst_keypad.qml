import QtQuick
import QtTest
import Quorvel

// The keypad and the code and mobile-number pads with real clicks and keys:
// lengths, the fixed "09" prefix, the done key only when complete, the main
// Enter key only (not the numeric pad's), and the same left-to-right layout
// in English, Persian and Arabic.
Item {
    id: scene
    width: 800
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component {
        id: keypadComponent
        Keypad { width: 300; height: 400 }
    }

    Component { id: codePadDialog; CodePadDialog {} }
    Component { id: mobilePadDialog; MobilePadDialog {} }

    TestCase {
        name: "Keypad"
        when: windowShown

        property var answers: []

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function init() {
            Loc.setLanguage("en")
            answers = []
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function makePad(props) {
            var pad = createTemporaryObject(keypadComponent, scene, props)
            verify(pad)
            pad.done.connect(function(t) { answers.push(t) })
            tryCompare(pad, "activeFocus", true)
            return pad
        }

        function key(root, label) {
            var k = null
            tryVerify(function() { k = findChild(root, "keypadKey_" + label); return k !== null }, 3000, label)
            return k
        }

        function press(root, digits) {
            for (var i = 0; i < digits.length; ++i)
                mouseClick(key(root, digits[i]))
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

        // ----- The keypad -----

        function test_lengthFourWithoutPrefix_data() { return languages() }
        function test_lengthFourWithoutPrefix(data) {
            Loc.setLanguage(data.language)
            var pad = makePad({length: 4, prefix: ""})
            // The line keeps its height with a space.
            compare(pad.text, " ")
            var done = findChild(pad, "keypadDone")
            press(pad, "123")
            compare(pad.text, "123")
            verify(!done.visible)
            press(pad, "4")
            compare(pad.text, "1234")
            verify(done.visible)
            press(pad, "5")
            compare(pad.text, "1234")
            // Backspace brings the done key away again; repeated, it empties the line.
            mouseClick(findChild(pad, "keypadDelete"))
            compare(pad.text, "123")
            verify(!done.visible)
            for (var i = 0; i < 4; ++i)
                mouseClick(findChild(pad, "keypadDelete"))
            compare(pad.text, "")
            mouseClick(findChild(pad, "keypadDelete"))
            compare(pad.text, "")
            compare(answers.length, 0)
        }

        function test_doneKey() {
            var pad = makePad({length: 5})
            press(pad, "90210")
            var done = findChild(pad, "keypadDone")
            verify(done.visible)
            mouseClick(done)
            mouseClick(done)
            // The keypad neither closes nor clears anything itself.
            compare(answers, ["90210", "90210"])
            compare(pad.text, "90210")
        }

        function test_keysLeftToRightInEveryLanguage_data() { return languages() }
        function test_keysLeftToRightInEveryLanguage(data) {
            Loc.setLanguage(data.language)
            verify(scene.LayoutMirroring.enabled === (data.language !== "en"))
            var pad = makePad({length: 4})
            var one = key(pad, "1").mapToItem(null, 0, 0)
            var three = key(pad, "3").mapToItem(null, 0, 0)
            var seven = key(pad, "7").mapToItem(null, 0, 0)
            var zero = key(pad, "0").mapToItem(null, 0, 0)
            verify(one.x < three.x)
            verify(one.y < seven.y)
            press(pad, "1234")
            var done = findChild(pad, "keypadDone").mapToItem(null, 0, 0)
            var del = findChild(pad, "keypadDelete").mapToItem(null, 0, 0)
            // Done under 7 at the left, backspace under 9 at the right, 0 between.
            compare(done.x, seven.x)
            verify(done.x < zero.x && zero.x < del.x)
        }

        // ----- The keyboard -----

        function test_keyboardDigitsAndDelete() {
            var pad = makePad({length: 4})
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_A)
            keyClick("x")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_2, Qt.KeypadModifier)   // numeric pad digits count
            compare(pad.text, "12")
            keyClick(Qt.Key_Backspace)
            compare(pad.text, "1")
            keyClick(Qt.Key_Delete)
            compare(pad.text, "")
        }

        function test_mainEnterOnlyWhenComplete() {
            var pad = makePad({length: 4})
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_Return)
            compare(answers.length, 0)
            keyClick(Qt.Key_4)
            // The numeric pad's Enter is another key: ignored.
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            compare(answers.length, 0)
            keyClick(Qt.Key_Return)
            compare(answers, ["1234"])
            keyClick(Qt.Key_Return)
            compare(answers, ["1234", "1234"])
        }

        // ----- Mobile-number pad -----

        function test_mobilePad_data() { return languages() }
        function test_mobilePad(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(mobilePadDialog)
            compare(d.width, 500)
            compare(d.height, 600)
            compare(child(d, "mobilePadPrompt").text, Loc.s.enterMobileNumber)
            var pad = child(d, "keypad")
            tryCompare(pad, "activeFocus", true)
            compare(pad.text, "09")
            // The prefix is never deleted.
            keyClick(Qt.Key_Backspace)
            mouseClick(child(d, "keypadDelete"))
            compare(pad.text, "09")
            d.result.connect(function(n) { answers.push([n, d.opened]) })
            press(pad, "12345678")
            verify(!child(d, "keypadDone").visible)
            keyClick(Qt.Key_Return)
            compare(answers.length, 0)
            press(pad, "9")
            compare(pad.text, "09123456789")
            press(pad, "0")
            compare(pad.text, "09123456789")
            mouseClick(child(d, "keypadDone"))
            // The number goes out and the pad stays open for the caller to close.
            compare(answers, [["09123456789", true]])
            verify(d.opened)
            // Close button on the right in Persian and Arabic, keys still left to right.
            var closeX = child(d, "dialogCloseButton").mapToItem(null, 0, 0).x
            compare(closeX > d.x + d.width / 2, data.language !== "en")
            verify(child(d, "keypadKey_1").mapToItem(null, 0, 0).x < child(d, "keypadKey_3").mapToItem(null, 0, 0).x)
        }

        // ----- Code pad -----

        function test_codePad_data() { return languages() }
        function test_codePad(data) {
            Loc.setLanguage(data.language)
            var d = openDialog(codePadDialog, {length: 5})
            compare(child(d, "codePadPrompt").text, Loc.s.enterSentCode)
            var pad = child(d, "keypad")
            tryCompare(pad, "activeFocus", true)
            d.result.connect(function(c) { answers.push([c, d.opened]) })
            // Every digit, the first included, can be deleted again.
            keyClick(Qt.Key_7)
            compare(pad.text, "7")
            keyClick(Qt.Key_Backspace)
            compare(pad.text, "")
            press(pad, "5432")
            keyClick(Qt.Key_Return)
            compare(answers.length, 0)
            keyClick(Qt.Key_1, Qt.KeypadModifier)
            keyClick(Qt.Key_Return)
            // Closed first, then the code.
            compare(answers, [["54321", false]])
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_codePadPromptAndClose() {
            var d = openDialog(codePadDialog, {length: 4, prompt: Loc.s.enterNewUserSecurityCode})
            compare(child(d, "codePadPrompt").text, Loc.s.enterNewUserSecurityCode)
            d.result.connect(function(c) { answers.push(c) })
            press(child(d, "keypad"), "1234")
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
        }
    }
}
