import QtQuick
import QtTest
import Quorvel

// The building settings under real presses and keys, against the cloud
// emulator: the tab bar by role, adding a user (mobile pad, the SMS code,
// the create-user dialog and its exact request, the code never in the
// address), the restart through its question, and a guest's settings saved
// with 1 day 2 h 30 min as 1590 minutes.
Item {
    id: scene
    width: 960
    height: 600

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: settingsDialog; BuildingSettingsDialog {} }
    Component { id: guestDialog; GuestManagerDialog {} }

    TestCase {
        name: "BuildingSettings"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(settingsFixture.start(), settingsFixture.error())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            settingsFixture.tearDown()
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            return d
        }
        function child(parentItem, name) {
            var c = null
            tryVerify(function() { c = findChild(parentItem, name); return c !== null && c.visible }, 10000, name)
            return c
        }
        function typeDigits(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charCodeAt(i))
        }

        function test_tabsByRole_data() {
            return [{tag: "administrator", building: 1, pages: ["general", "users", "wifi", "camera", "clock", "location"]},
                    {tag: "user", building: 2, pages: ["general", "users"]}]
        }
        function test_tabsByRole(data) {
            var d = DialogHost.show(settingsDialog, anchorItem, {buildingId: data.building})
            tryCompare(d, "opened", true)
            compare(d.tabs.pages(), data.pages)
            compare(d.title, Loc.s.settingsDetails)
            mouseClick(child(d.contentItem, "settingsTab_users"))
            tryCompare(d, "title", Loc.s.usersTitle)
            verify(findChild(d.contentItem, "usersTab"))
            // A user who does not administer sees no add button and the notice.
            compare(findChild(d.contentItem, "usersAddButton").visible, data.building === 1)
            compare(findChild(d.contentItem, "notAdminNotice").visible, data.building !== 1)
        }

        function test_addUser() {
            var d = DialogHost.show(settingsDialog, anchorItem, {buildingId: 1, startPage: "users"})
            tryCompare(d, "opened", true)
            mouseClick(child(d.contentItem, "usersAddButton"))
            var pad = newest("mobilePadDialog")
            typeDigits("121110000") // the pad starts with "09"
            keyClick(Qt.Key_Return)
            var codePad = newest("codePadDialog")
            var code = settingsFixture.smsCode("09121110000")
            compare(code.length, 5)
            typeDigits(code)
            keyClick(Qt.Key_Return)
            var create = newest("createUserDialog")
            waitForItemPolished(child(create.contentItem, "regionsList"))
            var name = child(create.contentItem, "createUserName")
            mouseClick(name)
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_I)
            // The scenes right unticked is left out of the request.
            mouseClick(child(create.contentItem, "sceneAccessCheck"))
            mouseClick(child(create.contentItem, "regionCheck_202"))
            mouseClick(child(create.contentItem, "createUserDone"))
            tryVerify(function() { return settingsFixture.requests("/api/building/addUser") === 1 }, 10000)
            var sent = JSON.parse(settingsFixture.lastParameters("/api/building/addUser"))
            compare(Object.keys(sent), ["mobile", "id", "name", "code", "sms", "regions"])
            compare(sent.mobile, "09121110000")
            compare(sent.name, "ni")
            compare(sent.code, "***") // the log masks it
            verify(!settingsFixture.inAddress("/api/building/addUser", "code"))
            var regions = JSON.parse(sent.regions)
            compare(regions, [201, 203, 204])
            // "ok": the create dialog and the mobile pad close, the list reloads.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 10000)
            tryVerify(function() { return settingsFixture.snackbars().join("\n").indexOf(Loc.s.userAddedSuccessfully) >= 0 })
            var grid = findChild(d.contentItem, "usersGrid")
            tryCompare(grid, "count", 3, 10000)
        }

        function test_restartAsksFirst() {
            var d = DialogHost.show(settingsDialog, anchorItem, {buildingId: 1})
            tryCompare(d, "opened", true)
            mouseClick(child(d.contentItem, "restartButton"))
            var q = newest("confirmationDialog")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(settingsFixture.sent().length, 0)
        }

        function test_guestQrCode() {
            var d = DialogHost.show(guestDialog, anchorItem, {buildingId: 1})
            tryCompare(d, "opened", true)
            mouseClick(child(d.contentItem, "guestTile_1003"))
            var q = newest("guestQrCodeDialog")
            tryVerify(function() { return q.qr.link.length > 0 }, 10000)
            verify(q.qr.link.indexOf("?guest=") > 0, q.qr.link)
            var code = child(q.contentItem, "guestQrCode")
            compare(code.text, q.qr.link)
            verify(code.modules >= 21)
            // Module by module, the code drawn is libqrencode's code of the link.
            var reference = settingsFixture.qrReference(q.qr.link)
            compare(reference.length, code.modules)
            var drawn = []
            for (var y = 0; y < code.modules; ++y) {
                var row = ""
                for (var x = 0; x < code.modules; ++x)
                    row += code.dark(x, y) ? "1" : "0"
                drawn.push(row)
            }
            compare(drawn, reference)
            // A phone reads it: white modules on black, inverted for zbar,
            // with at least four modules of quiet zone.
            waitForRendering(code)
            compare(qrReader.read(code, true), q.qr.link, qrReader.error())
            verify(qrReader.quietModules(code, code.modules) >= 4)
            // A static guest asks before a new code; Cancel sends nothing.
            var asked = settingsFixture.requests("/api/building/guest/getQrCode")
            mouseClick(child(q.contentItem, "guestQrRefresh"))
            newest("confirmationDialog")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            compare(settingsFixture.requests("/api/building/guest/getQrCode"), asked)
            mouseClick(child(q.contentItem, "guestQrShare"))
            tryVerify(function() { return settingsFixture.snackbars().join("\n").indexOf(Loc.s.copiedInMemory) >= 0 })
        }

        function test_guestSettings() {
            var d = DialogHost.show(guestDialog, anchorItem, {buildingId: 1})
            tryCompare(d, "opened", true)
            var gear = child(d.contentItem, "guestSettings_1003")
            mouseClick(gear)
            var s = newest("guestSettingsDialog")
            mouseClick(child(s.contentItem, "guestStatus_2"))
            mouseClick(child(s.contentItem, "guestQrType_1"))
            // 1 day 2 h 30 min on the picker's wheels, seconds left out.
            mouseClick(child(s.contentItem, "guestTimeoutButton"))
            var picker = newest("timePickerDialog")
            picker.time = {day: 1, h: 2, m: 30, s: 0, ms: 0, milliseconds: 0}
            mouseClick(child(picker.contentItem, "timePickerOk"))
            tryCompare(s.form, "tokenTimeout", 1590)
            // The log masks every key holding "token": read what is sent from the form.
            compare(JSON.parse(s.form.requestText()).token_timeout, "1590")
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            mouseClick(child(s.contentItem, "guestSettingsDone"))
            tryVerify(function() { return settingsFixture.requests("/api/building/addUser") === 1 }, 10000)
            var sent = JSON.parse(settingsFixture.lastParameters("/api/building/addUser"))
            compare(sent.role, "guest")
            compare(sent.active_mode, "with_confirm")
            compare(sent.dynamic_qr, "1")
            compare(sent.user_id, "1003")
            verify(sent.sms === undefined || sent.sms !== "null")
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 10000)
        }
    }
}
