import QtQuick
import QtTest
import Quorvel

// The alarm of the demo home with real key presses: the quick-access bar's
// alarm button opens the password pad of the one panel the owner may open;
// a wrong password leaves the pad, the right one opens the panel dialog with
// every tab of the building's administrator. Mirrored in Persian and Arabic.
// The pad shows a dot per digit until its eye is pressed, and the client
// prints and logs nothing of what was typed.
Item {
    id: root
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: barComponent
        FlowMenu {}
    }

    TestCase {
        name: "Security"
        when: windowShown

        readonly property int home: 1

        function cleanup() {
            printedFixture.stop()
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function lastDialog() {
            var open = DialogHost.openDialogs
            return open.length > 0 ? open[open.length - 1] : null
        }
        function waitForDialog(objectName) {
            var dialog = null
            tryVerify(function() {
                dialog = lastDialog()
                return dialog !== null && dialog.objectName === objectName && dialog.opened
            })
            return dialog
        }
        function type(digits) {
            for (var i = 0; i < digits.length; ++i)
                keyClick(digits.charAt(i))
            keyClick(Qt.Key_Return)
        }

        function test_padOpensThePanel_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}, {tag: "ar", language: "ar"}]
        }
        function test_padOpensThePanel(data) {
            Loc.setLanguage(data.language)
            verify(drawerFixture.signInDemo(home, {}))
            var bar = createTemporaryObject(barComponent, root, {buildingId: home})
            waitForItemPolished(bar)
            mouseClick(findChild(bar, "flowMenuButton_security"))
            var pad = waitForDialog("securityLoginDialog")
            compare(pad.title, Loc.s.alarmEnterPassword)
            var change = findChild(pad.contentItem, "securityChangePassword")
            verify(change !== null)
            verify(change.visible)
            var keypad = findChild(pad.contentItem, "keypad")
            keypad.forceActiveFocus()
            type("1235")
            wait(0)
            verify(pad.opened)
            compare(keypad.text.trim(), "")
            type("1234")
            var panel = waitForDialog("securityDialog")
            compare(panel.panel.pages, ["zones", "settings", "remotes", "users"])
            compare(findChild(panel, "securityState").text, Loc.s.alarmDeactivated)
            // The zones of the options until the board reports its own.
            compare(panel.panel.zones.count, 2)
        }
    
        function test_padMasksTheDigits_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}]
        }
        function test_padMasksTheDigits(data) {
            Loc.setLanguage(data.language)
            verify(drawerFixture.signInDemo(home, {}))
            printedFixture.start()
            var bar = createTemporaryObject(barComponent, root, {buildingId: home})
            waitForItemPolished(bar)
            mouseClick(findChild(bar, "flowMenuButton_security"))
            var pad = waitForDialog("securityLoginDialog")
            var keypad = findChild(pad.contentItem, "keypad")
            var line = findChild(keypad, "keypadText")
            var eye = findChild(keypad, "keypadReveal")
            tryCompare(keypad, "activeFocus", true)
            // Hidden from the start: a dot per digit, the eye off.
            verify(eye.visible)
            verify(!eye.checked)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(line.text, "\u2022\u2022")
            // The eye shows them while it is on; the keys still reach the pad.
            mouseClick(eye)
            compare(line.text, "12")
            verify(keypad.activeFocus)
            keyClick(Qt.Key_3)
            compare(line.text, "123")
            mouseClick(eye)
            compare(line.text, "\u2022\u2022\u2022")
            // The digit keys on screen are masked the same way.
            mouseClick(findChild(keypad, "keypadDelete"))
            compare(line.text, "\u2022\u2022")
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_4)
            compare(line.text, "\u2022\u2022\u2022\u2022")
            keyClick(Qt.Key_Return)
            var panel = waitForDialog("securityDialog")
            verify(panel.opened)
            // The right password went nowhere but the check.
            compare(printedFixture.leak("1234"), "")
            compare(printedFixture.leak("123"), "")
        }
    }
}
