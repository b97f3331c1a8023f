import QtQuick
import QtTest
import Quorvel

// The drawer of the building list with real clicks: its rows by role, guest
// and touch panel, the logout row by "showLogout", the e-mail row's three
// forms, the dialogs its rows open, and signing out (the store is cleared and
// the session goes back to sign-in). The cases share out the three languages.
Item {
    id: root
    width: 900
    height: 720

    Component {
        id: drawerComponent
        SideMenu {}
    }

    TestCase {
        name: "SideMenu"
        when: windowShown

        readonly property var languages: ["fa", "en", "ar"]

        function cleanup() {
            closeDialogs()
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function openDrawer(options, language) {
            Loc.setLanguage(language || "fa")
            verify(drawerFixture.signIn(options))
            var d = createTemporaryObject(drawerComponent, root)
            verify(d)
            d.open()
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            return d
        }
        function row(d, name) { return findChild(d.contentItem, "sideMenuRow_" + name) }
        function rowText(d, name) { return findChild(d.contentItem, "sideMenuText_" + name).text }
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

        readonly property var allRows: ["name", "email", "mobile", "synchronize", "addDevice", "packageManager",
                                        "version", "downloadVersion", "settings", "inbox", "logout"]

        function test_rowsByAccount_data() {
            var cases = [
                {tag: "person", o: {role: "agent"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "version", "settings", "logout"]},
                {tag: "admin, messages, newer version", o: {role: "admin", messages: 2, serverVersion: "99.0.0"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "packageManager", "version",
                        "downloadVersion", "settings", "inbox", "logout"]},
                {tag: "installer", o: {role: "employee_devices"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "packageManager", "version",
                        "settings", "logout"]},
                {tag: "touch panel", o: {role: "admin", touchPanel: true},
                 rows: ["name", "synchronize", "version", "settings"]},
                {tag: "touch panel with messages", o: {touchPanel: true, messages: 1, showLogout: "true"},
                 rows: ["name", "synchronize", "version", "settings", "inbox"]},
                {tag: "guest", o: {role: "guest", guest: true},
                 rows: ["name", "version", "settings", "logout"]},
                {tag: "guest with messages", o: {role: "guest", guest: true, messages: 1},
                 rows: ["name", "version", "settings", "inbox", "logout"]},
                {tag: "showLogout false", o: {showLogout: "false"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "version", "settings"]},
                {tag: "showLogout unreadable", o: {showLogout: "maybe"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "version", "settings", "logout"]},
                {tag: "server version 0.0.0", o: {serverVersion: "0.0.0"},
                 rows: ["name", "email", "mobile", "synchronize", "addDevice", "version", "settings", "logout"]},
            ]
            // Each case in one language, the languages taking turns.
            var out = []
            for (var i = 0; i < cases.length; ++i)
                out.push({tag: cases[i].tag + " " + languages[i % 3], o: cases[i].o, rows: cases[i].rows,
                          language: languages[i % 3]})
            return out
        }
        function test_rowsByAccount(data) {
            var d = openDrawer(data.o, data.language)
            compare(d.menu.rows, data.rows)
            for (var i = 0; i < allRows.length; ++i) {
                var item = row(d, allRows[i])
                var expected = data.rows.indexOf(allRows[i]) >= 0
                compare(item !== null && item.visible, expected, allRows[i])
                if (expected)
                    verify(item.height > 0 && item.width > d.width / 2, allRows[i])
            }
            // The drawer comes from the reading side and is as tall as the window.
            compare(d.height, root.height)
            compare(d.x > root.width / 2, data.language !== "en")
            compare(rowText(d, "name"), data.o.touchPanel ? Loc.s.sideMenuTouchPanel : "Sara")
            verify(rowText(d, "version").indexOf(Statics.appVersion) >= 0)
            if (data.rows.indexOf("downloadVersion") >= 0)
                verify(rowText(d, "downloadVersion").indexOf("99.0.0") >= 0)
        }

        function test_emailRow_data() {
            return [
                {tag: "none", email: "", verified: 0, key: "sideMenuRegisterEmail"},
                {tag: "not verified", email: "sara@example.com", verified: 0, key: "sideMenuConfirmEmail"},
                {tag: "verified", email: "sara@example.com", verified: 1, key: ""},
            ]
        }
        function test_emailRow(data) {
            var d = openDrawer({email: data.email, emailVerified: data.verified}, "en")
            compare(rowText(d, "email"), data.key.length > 0 ? Loc.s[data.key] : data.email)
        }

        // The name and the e-mail are changed on the server first; a new
        // address is confirmed with the code the server mailed.
        function test_editNameAndEmail() {
            var d = openDrawer({}, "fa")
            mouseClick(row(d, "name"))
            var rename = waitForDialog("renameDialog")
            var field = findChild(rename.contentItem, "renameField")
            verify(field)
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick("N"); keyClick("e"); keyClick("w")
            mouseClick(findChild(rename.contentItem, "renameConfirm"))
            tryVerify(function() { return !rename.visible })
            compare(drawerFixture.profileCalls, ['/api/user/editProfile {"name":"New"}'])
            compare(drawerFixture.accountName(), "New")
            tryCompare(findChild(d.contentItem, "sideMenuText_name"), "text", "New")

            mouseClick(row(d, "email"))
            rename = waitForDialog("renameDialog")
            field = findChild(rename.contentItem, "renameField")
            mouseClick(field)
            keyClick("a"); keyClick("@"); keyClick("b")
            mouseClick(findChild(rename.contentItem, "renameConfirm"))
            var pad = waitForDialog("codePadDialog")
            compare(drawerFixture.profileCalls[1], '/api/user/editProfile {"sendVerification":"1","email":"a@b"}')
            compare(rowText(d, "email"), Loc.s.sideMenuConfirmEmail)
            for (var i = 1; i <= 5; ++i)
                keyClick(String(i))
            keyClick(Qt.Key_Return)
            tryVerify(function() { return drawerFixture.profileCalls.length === 3 })
            compare(drawerFixture.profileCalls[2], '/api/user/verifyEmail {"code":"12345"}')
            tryCompare(findChild(d.contentItem, "sideMenuText_email"), "text", "a@b")
        }

        // A row's dialog belongs to the drawer's list, not to the row: the
        // rows made again while it is open leave it open.
        function test_rowDialogOutlivesItsRow() {
            var d = openDrawer({}, "en")
            drawerFixture.setPressAndHoldInterval(100)
            var settings = row(d, "settings")
            mousePress(settings)
            tryVerify(function() { var l = lastDialog(); return l !== null && l.objectName === "applicationSettingsDialog" })
            mouseRelease(settings)
            drawerFixture.setPressAndHoldInterval(800)
            var dialog = waitForDialog("applicationSettingsDialog")
            verify(drawerFixture.signIn({touchPanel: true}))
            d.menu.refresh()
            tryVerify(function() { return d.menu.rows.indexOf("addDevice") < 0 })
            tryVerify(function() { return row(d, "settings") !== settings })
            // The rows let go are deleted once events run.
            wait(50)
            compare(DialogHost.openDialogs.length, 1)
            verify(dialog.opened)
            mouseClick(findChild(dialog.contentItem, "settingsDone"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_refusedEditChangesNothing() {
            var d = openDrawer({}, "en")
            drawerFixture.profileReply = '{"msg":"error"}'
            mouseClick(row(d, "email"))
            var rename = waitForDialog("renameDialog")
            var field = findChild(rename.contentItem, "renameField")
            mouseClick(field)
            keyClick("a"); keyClick("@"); keyClick("b")
            mouseClick(findChild(rename.contentItem, "renameConfirm"))
            tryVerify(function() { return !rename.visible })
            compare(drawerFixture.profileCalls.length, 1)
            verify(DialogHost.openDialogs.length === 0 || lastDialog().objectName !== "codePadDialog")
            compare(rowText(d, "email"), Loc.s.sideMenuRegisterEmail)
        }

        function test_rowsOpenTheirDialogs_data() {
            return [
                {tag: "settings", row: "settings", dialog: "applicationSettingsDialog"},
                {tag: "inbox", row: "inbox", dialog: "inboxDialog"},
                {tag: "add device", row: "addDevice", dialog: "findDeviceDialog"},
                {tag: "package manager", row: "packageManager", dialog: "packageManagerDialog"},
            ]
        }
        function test_rowsOpenTheirDialogs(data) {
            var d = openDrawer({role: "admin", messages: 1}, "ar")
            mouseClick(row(d, data.row))
            var dialog = waitForDialog(data.dialog)
            if (data.row === "settings")
                verify(!dialog.advanced)
            verify(dialog.objectName !== "comingLaterDialog")
        }

        // A long press on the settings row opens the advanced form, whose
        // switch hides the logout row.
        function test_longPressOpensAdvancedSettings() {
            var d = openDrawer({}, "fa")
            drawerFixture.setPressAndHoldInterval(100)
            var settings = row(d, "settings")
            mousePress(settings)
            tryVerify(function() { var l = lastDialog(); return l !== null && l.objectName === "applicationSettingsDialog" })
            mouseRelease(settings)
            drawerFixture.setPressAndHoldInterval(800)
            var dialog = waitForDialog("applicationSettingsDialog")
            verify(dialog.advanced)
            mouseClick(findChild(dialog.contentItem, "showLogoutRow"))
            mouseClick(findChild(dialog.contentItem, "settingsDone"))
            tryVerify(function() { return !dialog.visible })
            tryVerify(function() { return d.menu.rows.indexOf("logout") < 0 })
            verify(!row(d, "logout").visible)
        }

        function test_synchronize() {
            var d = openDrawer({}, "en")
            mouseClick(row(d, "synchronize"))
            compare(drawerFixture.synchronizations, 1)
        }

        // What `item` draws beyond `row`'s top or bottom edge.
        function pokingOut(item, row, out) {
            if (!item.visible)
                return out
            if (item !== row && item.width > 0 && item.height > 0) {
                var p = item.mapToItem(row, 0, 0)
                if (p.y < -0.5 || p.y + item.height > row.height + 0.5)
                    out.push(String(item) + " at " + p.y + ", " + item.height + " high")
            }
            for (var i = 0; i < item.children.length; ++i)
                pokingOut(item.children[i], row, out)
            return out
        }
        // Every row, signing out too, draws its picture and text inside
        // itself, and so inside the window, upright and lying.
        function test_rowsLieInsideTheWindow_data() {
            return [{tag: "lying fa", language: "fa", width: 900, height: 720},
                    {tag: "upright en", language: "en", width: 420, height: 760}]
        }
        function test_rowsLieInsideTheWindow(data) {
            root.width = data.width
            root.height = data.height
            var d = openDrawer({role: "admin", messages: 2, serverVersion: "99.0.0"}, data.language)
            for (var i = 0; i < allRows.length; ++i) {
                var r = row(d, allRows[i])
                verify(r && r.visible, allRows[i])
                var top = r.mapToItem(root, 0, 0)
                verify(top.y >= -0.5 && top.y + r.height <= root.height + 0.5, allRows[i] + " in the window")
                compare(pokingOut(r, r, []), [], allRows[i])
            }
            root.width = 900
            root.height = 720
        }

        // Cancel keeps the account; Ok clears the store and goes back to sign-in.
        function test_logout_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}, {tag: "ar", language: "ar"}]
        }
        function test_logout(data) {
            var d = openDrawer({}, data.language)
            verify(drawerFixture.storeHasUser())
            mouseClick(row(d, "logout"))
            var confirm = waitForDialog("confirmationDialog")
            compare(findChild(confirm.contentItem, "confirmationText").text, Loc.s.sideMenuLogout)
            mouseClick(findChild(confirm.contentItem, "confirmationCancel"))
            tryVerify(function() { return !confirm.visible })
            verify(drawerFixture.storeHasUser())
            verify(drawerFixture.signedIn())
            compare(drawerFixture.routes, [])

            mouseClick(row(d, "logout"))
            confirm = waitForDialog("confirmationDialog")
            mouseClick(findChild(confirm.contentItem, "confirmationOk"))
            tryVerify(function() { return !drawerFixture.signedIn() })
            verify(!drawerFixture.storeHasUser())
            compare(drawerFixture.routes, ["/"])
            tryCompare(d, "opened", false)
        }
    }
}
