import QtQuick
import QtTest
import Quorvel

// The application settings, help and log dialogs with real clicks: the
// show-logout switch and its store key, the language choice that stores
// "locale" and redraws every open view at once (texts and direction), the
// help list that stays open, and the log of one building growing while open.
Item {
    id: root
    width: 800
    height: 700

    Item { id: anchorItem; width: 10; height: 10 }

    Component {
        id: pageComponent
        CheckPhonePage { anchors.fill: parent }
    }

    Component { id: applicationSettingsDialog; ApplicationSettingsDialog {} }
    Component { id: helpDialog; HelpDialog {} }
    Component { id: loggerDialog; LoggerDialog {} }

    TestCase {
        name: "SettingsDialogs"
        when: windowShown

        function init() {
            Loc.setLanguage("fa")
            messagesFixture.setUp()
            linkRecorder.record(true)
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            messagesFixture.tearDown()
            Loc.setLanguage("fa")
        }

        function openDialog(type, props) {
            var d = DialogHost.show(type, anchorItem, props || {})
            verify(d, type)
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            return d
        }
        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null }, 3000, name)
            return c
        }
        function newestDialog() {
            var open = DialogHost.openDialogs
            return open[open.length - 1]
        }
        function centerX(item) { return item.mapToItem(null, item.width / 2, 0).x }

        // ----- Application settings -----

        function test_plainForm() {
            var d = openDialog(applicationSettingsDialog, {advanced: false})
            compare(d.width, 400)
            compare(d.height, 200)
            compare(child(d, "dialogTitle").text, "تنظیمات")
            verify(!child(d, "dialogCloseButton").visible)
            verify(!child(d, "showLogoutRow").visible)
            compare(child(d, "languageLabel").text, "زبان : ")
            compare(child(d, "languageName").text, "فارسی")
            mouseClick(child(d, "settingsDone"))
            tryVerify(function() { return !d.visible })
            verify(!messagesFixture.hasStoreKey("showLogout"))
            verify(!messagesFixture.hasStoreKey("locale"))
        }

        function test_showLogoutSwitch() {
            var d = openDialog(applicationSettingsDialog, {advanced: true})
            compare(child(d, "dialogTitle").text, "تنظیمات پیشرفته")
            var row = child(d, "showLogoutRow")
            var box = child(d, "showLogoutCheck")
            verify(row.visible)
            verify(box.checked)                      // missing key: shown
            // A press on the box itself only shows the value.
            mouseClick(box)
            verify(box.checked)
            verify(!messagesFixture.hasStoreKey("showLogout"))
            // A press on the row (away from the box) switches it.
            var awayX = Loc.isRtl ? row.width * 0.2 : row.width * 0.8
            mouseClick(row, awayX, row.height / 2)
            compare(messagesFixture.storeText("showLogout"), "false")
            verify(!box.checked)
            mouseClick(row, awayX, row.height / 2)
            compare(messagesFixture.storeText("showLogout"), "true")
            verify(box.checked)
            // Another text counts as true.
            messagesFixture.writeStore("showLogout", "maybe")
            d.close()
            tryVerify(function() { return !d.visible })
            d = openDialog(applicationSettingsDialog, {advanced: true})
            verify(child(d, "showLogoutCheck").checked)
        }

        function test_languageSwitchRedrawsEveryView() {
            var page = createTemporaryObject(pageComponent, root)
            verify(page)
            var pageLanguage = findChild(page, "languageButton")
            mouseClick(pageLanguage)
            var d = page.settingsDialog
            tryCompare(d, "opened", true)
            var done = child(d, "settingsDone")
            verify(centerX(done) < root.width / 2)          // Persian: the bar's end is at the left
            verify(pageLanguage.mapToItem(null, 0, 0).x > root.width / 2)
            mouseClick(child(d, "languageRow"))
            var picker = null
            tryVerify(function() { picker = newestDialog(); return picker !== d && picker.opened })
            compare(child(picker, "dialogTitle").text, "زبان مورد نظر را انتخاب کنید")
            compare(child(picker, "pickerRow0").text, "English")
            compare(child(picker, "pickerRow1").text, "فارسی")
            compare(findChild(picker.contentItem, "pickerRow2"), null)   // no Arabic
            mouseClick(child(picker, "pickerRow0"))
            tryVerify(function() { return !picker.visible })
            compare(messagesFixture.storeText("locale"), "en")
            compare(Loc.language, "en")
            // Everything open now speaks English, left to right.
            compare(child(d, "dialogTitle").text, "Settings")
            compare(child(d, "languageLabel").text, "Language : ")
            compare(child(d, "languageName").text, "English")
            waitForRendering(page)
            verify(centerX(done) > root.width / 2)
            verify(pageLanguage.mapToItem(null, 0, 0).x < root.width / 2)
            compare(pageLanguage.contentItem.children[1].text, "English")   // the page's own label
            verify(d.opened)                                  // the dialog stays open
            // The language in use again: stored again, nothing else changes.
            messagesFixture.writeStore("locale", "")
            mouseClick(child(d, "languageRow"))
            tryVerify(function() { picker = newestDialog(); return picker !== d && picker.opened })
            mouseClick(child(picker, "pickerRow0"))
            tryVerify(function() { return !picker.visible })
            compare(messagesFixture.storeText("locale"), "en")
            compare(child(d, "languageName").text, "English")
            mouseClick(done)
            tryVerify(function() { return !d.visible })
            // And back to Persian through the same row.
            mouseClick(pageLanguage)
            tryCompare(d, "opened", true)
            mouseClick(child(d, "languageRow"))
            tryVerify(function() { picker = newestDialog(); return picker !== d && picker.opened })
            mouseClick(child(picker, "pickerRow1"))
            tryVerify(function() { return !picker.visible })
            compare(messagesFixture.storeText("locale"), "fa")
            compare(child(d, "dialogTitle").text, "تنظیمات")
        }

        function test_arabicNamesItsLanguageButOffersTwo() {
            Loc.setLanguage("ar")
            var d = openDialog(applicationSettingsDialog, {advanced: true})
            compare(child(d, "dialogTitle").text, "Advanced Settings")
            compare(child(d, "languageName").text, "العربیة")
            compare(child(d, "languageLabel").text, "لغة : ")
            mouseClick(child(d, "languageRow"))
            var picker = null
            tryVerify(function() { picker = newestDialog(); return picker !== d && picker.opened })
            compare(child(picker, "dialogTitle").text, "اختر اللغة")
            compare(child(picker, "pickerRow1").text, "فارسی")
            compare(findChild(picker.contentItem, "pickerRow2"), null)
            mouseClick(child(picker, "dialogCloseButton"))     // nothing picked, nothing stored
            tryVerify(function() { return !picker.visible })
            verify(!messagesFixture.hasStoreKey("locale"))
            compare(Loc.language, "ar")
        }

        // ----- Help list -----

        function test_helpListStaysOpen() {
            var entries = [{title: "نور", uuid: "u-1"}, {title: "رنگ", uuid: "u-2"}]
            var d = openDialog(helpDialog, {tag: "pixel", entries: entries})
            compare(child(d, "dialogTitle").text, "از لیست زیر انتخاب کنید")
            verify(!child(d, "helpNothingToShow").visible)
            compare(child(d, "helpEntry0").text, "نور")
            mouseClick(child(d, "helpEntry1"))
            verify(d.opened)
            mouseClick(child(d, "helpEntry0"))
            compare(linkRecorder.opened.length, 2)
            verify(linkRecorder.opened[0].indexOf("u-2?limitationTag=pixel") > 0, linkRecorder.opened[0])
            verify(linkRecorder.opened[1].indexOf("u-1?limitationTag=pixel") > 0, linkRecorder.opened[1])
            verify(d.opened)
        }

        function test_helpListEmptyInEveryLanguage_data() {
            return [{tag: "fa", lang: "fa"}, {tag: "en", lang: "en"}, {tag: "ar", lang: "ar"}]
        }
        function test_helpListEmptyInEveryLanguage(data) {
            Loc.setLanguage(data.lang)
            var d = openDialog(helpDialog, {tag: "simTab", entries: []})
            var empty = child(d, "helpNothingToShow")
            verify(empty.visible)
            compare(empty.text, "اطلاعاتی جهت نمایش وجود ندارد")
            compare(child(d, "dialogTitle").text, "از لیست زیر انتخاب کنید")
            compare(findChild(d.contentItem, "helpEntry0"), null)
            verify(d.width <= 350)
        }

        // ----- Log -----

        function test_logOfOneBuildingGrowsWhileOpen() {
            messagesFixture.addLog(7, "Ping", "10:11:12")
            messagesFixture.addLog(8, "MQTT Login", "09:00:00")
            var d = openDialog(loggerDialog, {buildingId: 7})
            compare(child(d, "dialogTitle").text, "لاگ")
            compare(d.width, 300)
            var rows = d.rows
            var texts = []
            for (var i = 0; i < rows.count; ++i)
                texts.push(findChild(child(d, "logRow" + i), "logText").text)
            verify(texts.indexOf("Initialized") === 0, texts)      // the start entry, every building
            verify(texts.indexOf("Ping") > 0, texts)
            verify(texts.indexOf("MQTT Login") < 0, texts)          // another building's
            var last = child(d, "logRow" + (rows.count - 1))
            compare(findChild(last, "logText").text, "Ping")
            compare(findChild(last, "logTime").text, "10:11:12")
            // Persian: the time at the row's end, on the left.
            verify(findChild(last, "logTime").mapToItem(null, 0, 0).x
                   < findChild(last, "logText").mapToItem(null, 0, 0).x)
            var before = rows.count
            messagesFixture.addLog(7, "MQTT Ping", "10:20:30")
            compare(rows.count, before + 1)
            var added = child(d, "logRow" + before)
            compare(findChild(added, "logText").text, "MQTT Ping")
            compare(findChild(added, "logTime").text, "10:20:30")
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return !d.visible })
        }
    }
}
