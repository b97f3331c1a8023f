import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The alarm panel's dialog of the demo home with real input, signed in
// through the cloud emulator: arming with no zone sends nothing and warns,
// disarming always sends, a zone's switch asks for the other state; the
// settings tab's delay and duration pickers send the panel's state; the
// users tab deletes a member and adds it back with a password typed on the
// pad (its digits masked), each change reaching the cloud and coming back
// with the synchronised account, and closing the dialog after such a change
// reopens the building page (and only then); a zone whose sensor's port the
// board reports at fault carries the error mark; a recovery code asked for
// from the password pad or the settings tab opens the recovery, which stays
// open after the dialog that asked has gone; the log lists the chosen month's
// rows, two of one moment as two, and shows a month again row by row. In
// English, Persian and Arabic (the log in English).
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true
    readonly property Item overlay: Overlay.overlay

    Item { id: anchorItem; width: 10; height: 10 }
    Component {
        id: panelDialog
        SecurityDialog {}
    }
    Component {
        id: flowComponent
        SecurityFlow {}
    }

    TestCase {
        name: "SecurityDialog"
        when: windowShown

        function initTestCase() {
            verify(securityFixture.start(), securityFixture.error())
        }
        function cleanupTestCase() {
            securityFixture.tearDown()
            Loc.setLanguage("en")
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }
        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function waitForDialog(name) {
            var found = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                for (var i = open.length - 1; i >= 0; --i)
                    if (open[i].objectName === name && open[i].opened) {
                        found = open[i]
                        return true
                    }
                return false
            }, 5000, "no " + name)
            return found
        }
        function child(dialog, name) {
            var c = null
            tryVerify(function() { c = findChild(dialog.contentItem, name); return c !== null && c.visible && c.width > 0 }, 5000)
            waitForItemPolished(c)
            return c
        }
        function openPanel(page) {
            verify(securityFixture.setBoardOnline())
            securityFixture.report('{"status":0,"enableDelay":30,"alarmOff":300,"zones":[{"id":108,"status":0},{"id":141,"status":0}]}')
            DialogHost.show(panelDialog, anchorItem, {buildingId: 1, securityId: 119})
            return showTab(waitForDialog("securityDialog"), page)
        }
        function showTab(d, page) {
            compare(d.panel.pages, ["zones", "settings", "remotes", "users"])
            var tabs = findChild(d.contentItem, "securityTabs")
            tabs.currentIndex = d.panel.pages.indexOf(page)
            var tab = child(d, "securityTab_" + page)
            // The page has come into view.
            tryVerify(function() {
                var c = tab.mapToItem(d.contentItem, tab.width / 2, tab.height / 2)
                return c.x > 0 && c.x < d.contentItem.width
            }, 5000)
            securityFixture.clearSent()
            return d
        }
        function pickRow(index) {
            var picker = waitForDialog("pickerDialog")
            var row = child(picker, "pickerRow" + index)
            mouseClick(row)
            tryVerify(function() { return !picker.visible })
        }
        function lastSent() {
            var sent = securityFixture.sent()
            return sent.length > 0 ? JSON.parse(sent[sent.length - 1]) : null
        }

        function test_arming_data() { return languages() }
        function test_arming(data) {
            Loc.setLanguage(data.language)
            var d = openPanel("zones")
            // No zone in: arming sends nothing and says why.
            mouseClick(child(d, "securityActivate"))
            compare(securityFixture.sent(), [])
            compare(securityFixture.snackbars().length, 1)
            // Disarming always sends.
            mouseClick(child(d, "securityDeactivate"))
            compare(securityFixture.sent().length, 1)
            compare(lastSent().status, 0)
            // The first zone's switch asks for it in; the switch follows the board,
            // its row changed in place.
            securityFixture.clearSent()
            verify(modelTester.watch(d.panel.zones))
            compare(d.panel.zones.count, 2)
            var zone = child(d, "securityZoneSwitch0")
            mouseClick(zone)
            compare(securityFixture.sent().length, 1)
            compare(lastSent().zones, [{id: 108, status: 1}, {id: 141, status: 0}])
            securityFixture.report('{"zones":[{"id":108,"status":1},{"id":141,"status":0}]}')
            tryVerify(function() { return zone.checked })
            compare(findChild(d.contentItem, "securityZoneSwitch0"), zone)
            compare(modelTester.resets(d.panel.zones), 0)
            // Now arming sends the panel armed with its zones.
            securityFixture.clearSent()
            mouseClick(child(d, "securityActivate"))
            compare(securityFixture.sent().length, 1)
            compare(lastSent().status, 1)
            compare(lastSent().zones[0], {id: 108, status: 1})
            securityFixture.report('{"status":1}')
            tryCompare(child(d, "securityState"), "text", Loc.s.alarmActivated)
            // Armed: only the zones stay.
            tryCompare(d.panel, "pages", ["zones"])
            securityFixture.report('{"status":0}')
        }

        function test_settingsPickers_data() { return languages() }
        function test_settingsPickers(data) {
            Loc.setLanguage(data.language)
            var d = openPanel("settings")
            var delay = child(d, "securityDelay")
            mouseClick(delay)
            pickRow(4) // one minute
            compare(securityFixture.sent().length, 1)
            compare(lastSent().enableDelay, 60)
            compare(lastSent().alarmOff, 300)
            compare(delay.text, d.panel.delayText)
            verify(delay.text.length > 0)
            securityFixture.clearSent()
            mouseClick(child(d, "securityDuration"))
            pickRow(2) // two minutes
            compare(securityFixture.sent().length, 1)
            compare(lastSent().alarmOff, 120)
            compare(lastSent().enableDelay, 60)
        }

        function closeWithButton(d) {
            // A pad or picker on its way out still takes the clicks over it.
            tryVerify(function() {
                var shown = 0
                for (var i = 0; i < scene.overlay.children.length; ++i) {
                    var c = scene.overlay.children[i]
                    if (c.visible && c.objectName !== "modalScrim")
                        ++shown
                }
                return shown === 1
            }, 5000, "other popups still on screen")
            var close = findChild(d.contentItem, "dialogCloseButton")
            verify(close !== null && close.visible)
            mouseClick(close)
            tryVerify(function() { return !d.visible })
        }

        function test_zoneFaults_data() { return languages() }
        function test_zoneFaults(data) {
            Loc.setLanguage(data.language)
            var d = openPanel("zones")
            verify(modelTester.watch(d.panel.zones))
            var first = child(d, "securityZone0")
            var mark = findChild(d.contentItem, "securityZoneFault1")
            verify(!findChild(d.contentItem, "securityZoneFault0").visible)
            verify(!mark.visible)
            // Port 41 is the hall sensor's, the second zone; only its row changes.
            securityFixture.report('{"faults":[41]}')
            tryVerify(function() { return mark.visible })
            compare(findChild(d.contentItem, "securityZoneFault1"), mark)
            compare(findChild(d.contentItem, "securityZone0"), first)
            verify(!findChild(d.contentItem, "securityZoneFault0").visible)
            compare(modelTester.resets(d.panel.zones), 0)
            // A marked zone still switches.
            mouseClick(child(d, "securityZoneSwitch1"))
            compare(securityFixture.sent().length, 1)
            compare(lastSent().zones, [{id: 108, status: 0}, {id: 141, status: 1}])
            // A new zone list clears the mark.
            securityFixture.report('{"zones":[{"id":108,"status":0},{"id":141,"status":1}]}')
            tryVerify(function() {
                var f = findChild(d.contentItem, "securityZoneFault1")
                return f !== null && !f.visible
            })
        }

        function test_recoveryOutlivesTheAsker_data() {
            return [{tag: "pad", fromSettings: false}, {tag: "settings", fromSettings: true}]
        }
        function test_recoveryOutlivesTheAsker(data) {
            verify(securityFixture.setBoardOnline())
            var flow = createTemporaryObject(flowComponent, scene, {buildingId: 1})
            flow.open(anchorItem)
            var asker = waitForDialog("securityLoginDialog")
            if (data.fromSettings) {
                var keypad = child(asker, "keypad")
                tryCompare(keypad, "activeFocus", true)
                keyClick(Qt.Key_1)
                keyClick(Qt.Key_2)
                keyClick(Qt.Key_3)
                keyClick(Qt.Key_4)
                keyClick(Qt.Key_Return)
                asker = showTab(waitForDialog("securityDialog"), "settings")
                mouseClick(child(asker, "securitySettingsChangePassword"))
            } else {
                mouseClick(child(asker, "securityChangePassword"))
            }
            var recovery = waitForDialog("securityRecoverDialog")
            compare(recovery.securityId, 119)
            compare(recovery.buildingId, 1)
            // The asker has closed and gone; the recovery stays, at its first step.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            verify(recovery.opened)
            compare(findChild(recovery.contentItem, "securityRecoverStep").text, Loc.s.alarmStepOf.arg(1).arg(3))
        }

        function showLogMonth(log, month) {
            mouseClick(child(log, "securityLogMonths"))
            var picker = waitForDialog("pickerDialog")
            var index = picker.model.indexOf(month)
            verify(index >= 0, "no month " + month)
            pickRow(index)
        }

        function test_logByMonth() {
            // Rows of this month, whatever the day: two of one moment, armed and disarmed.
            var at = Math.floor(Date.now() / 1000) - 60
            var month = securityFixture.addLog(at, 1)
            verify(month !== "")
            compare(securityFixture.addLog(at, 0), month)
            var d = openPanel("zones")
            mouseClick(child(d, "securityLogButton"))
            var log = waitForDialog("securityLogDialog")
            var rows = findChild(log.contentItem, "securityLogRows")
            verify(modelTester.watch(rows.model))
            verify(child(log, "securityLogHint").visible)
            showLogMonth(log, month)
            tryCompare(rows.model, "count", 2)
            verify(!findChild(log.contentItem, "securityLogHint").visible)
            var first = child(log, "securityLogRow0")
            verify(first.text.endsWith(Loc.s.alarmActivated), first.text)
            verify(child(log, "securityLogRow1").text.endsWith(Loc.s.alarmDeactivated))
            // Shown again with a row more: the rows shown stay, one is added.
            compare(securityFixture.addLog(at + 30, 1), month)
            showLogMonth(log, month)
            tryCompare(rows.model, "count", 3)
            compare(findChild(log.contentItem, "securityLogRow0"), first)
            compare(modelTester.resets(rows.model), 0)
        }

        function test_logFollowsTheBoard() {
            // Armed and disarmed a moment ago: the log asks the board when it
            // opens and shows what the board answers.
            var at = Math.floor(Date.now() / 1000) - 120
            var d = openPanel("zones")
            var asked = securityFixture.logRequests()
            mouseClick(child(d, "securityLogButton"))
            var log = waitForDialog("securityLogDialog")
            compare(securityFixture.logRequests(), asked + 1)
            var rows = findChild(log.contentItem, "securityLogRows")
            verify(securityFixture.boardLog([at, at + 60], [1, 0]))
            var month = securityFixture.addLog(at, 1)
            verify(securityFixture.boardLog([at, at + 60], [1, 0])) // the extra row is gone again
            showLogMonth(log, month)
            tryCompare(rows.model, "count", 2)
            verify(child(log, "securityLogRow0").text.endsWith(Loc.s.alarmActivated))
            verify(child(log, "securityLogRow1").text.endsWith(Loc.s.alarmDeactivated))
            // The board's whole log again, one row more: shown at once, no row twice.
            verify(securityFixture.boardLog([at, at + 60, at + 90], [1, 0, 1]))
            tryCompare(rows.model, "count", 3)
            verify(child(log, "securityLogRow2").text.endsWith(Loc.s.alarmActivated))
        }

        function test_closedWithoutChangeStays() {
            Router.replaceAll("/dashboard")
            var d = openPanel("users")
            closeWithButton(d)
            wait(0)
            compare(Router.current, "/dashboard")
        }

        function test_usersTab() {
            Router.replaceAll("/dashboard")
            var d = openPanel("users")
            verify(modelTester.watch(d.panel.users))
            verify(modelTester.watch(d.panel.addableUsers))
            verify(modelTester.watch(d.panel.recipients))
            compare(d.panel.addableUsers.count, 0)
            compare(securityFixture.userIds(), [-1001, 1002])
            compare(d.panel.users.count, 2)
            var owner = findChild(d.contentItem, "securityUserDelete0")
            // The call recipient has no delete button; the member has.
            verify(findChild(d.contentItem, "securityUserDelete0") === null
                   || !findChild(d.contentItem, "securityUserDelete0").visible)
            mouseClick(child(d, "securityUserDelete1"))
            var confirm = waitForDialog("confirmationDialog")
            mouseClick(child(confirm, "confirmationOk"))
            tryVerify(function() { return securityFixture.userIds().length === 1 }, 15000)
            compare(securityFixture.userIds(), [-1001])
            tryVerify(function() { return !d.panel.busy }, 15000)
            tryCompare(d.panel.users, "count", 1)
            // The owner's row stayed as it was.
            compare(findChild(d.contentItem, "securityUserDelete0"), owner)
            // Added back with a password typed on the pad.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(d.panel.addableUsers.count, 1)
            var add = child(d, "securityUsersAdd")
            // The row has laid out the button it has just shown.
            waitForItemPolished(add.parent)
            mouseClick(add)
            pickRow(0)
            var pad = waitForDialog("codePadDialog")
            tryCompare(child(pad, "keypad"), "activeFocus", true)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_6)
            keyClick(Qt.Key_8)
            compare(child(pad, "keypadText").text, "\u2022\u2022\u2022\u2022")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return securityFixture.userIds().length === 2 }, 15000)
            compare(securityFixture.userIds(), [-1001, 1002])
            tryVerify(function() { return !d.panel.busy }, 15000)
            compare(d.panel.users.count, 2)
            compare(modelTester.resets(d.panel.users), 0)
            // The member came and went from the users to add, row by row.
            compare(d.panel.addableUsers.count, 0)
            compare(modelTester.resets(d.panel.addableUsers), 0)
            compare(modelTester.resets(d.panel.recipients), 0)
            // Still open: nothing moved. Closed: the building page again, alone.
            compare(Router.current, "/dashboard")
            closeWithButton(d)
            tryCompare(Router, "current", "/building")
            compare(Router.stack, ["/building"])
        }
    }
}
