import QtQuick
import QtTest
import Quorvel

// The quick-access bar and the main menu of the demo home with real clicks:
// their entries by the user's rights (role, the building's administrator, the
// scene flag, touch-panel rights, the kinds the building has), the bar's size,
// what each entry opens, and the menu staying open under its dialogs while a
// tap outside does not close it. Mirrored in Persian and Arabic.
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
        name: "FlowMenu"
        when: windowShown

        readonly property int home: 1

        function cleanup() {
            closeDialogs()
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
            root.width = 1000
            root.height = 800
        }
        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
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
        function makeBar(options, language, vertical) {
            Loc.setLanguage(language || "fa")
            verify(drawerFixture.signInDemo(home, options))
            var bar = createTemporaryObject(barComponent, root, {buildingId: home, vertical: !!vertical})
            verify(bar)
            waitForItemPolished(bar)
            return bar
        }
        function openMenu(bar) {
            mouseClick(findChild(bar, "flowMenuButton_menu"))
            var menu = waitForDialog("flowMenuDialog")
            waitForItemPolished(menu.contentItem)
            return menu
        }

        function test_entriesByRights_data() {
            var cases = [
                {tag: "administrator, every kind", o: {},
                 bar: ["menu", "scenarios", "programs", "security", "music", "settings"],
                 menu: ["devices", "programs", "scenarios", "security", "music", "powerManager", "tempHum",
                        "settings", "guest", "logs", "remotes"]},
                {tag: "without music, voltage manager, thermostat, remotes",
                 o: {drop: ["music", "power", "thermostat", "remotes"]},
                 bar: ["menu", "scenarios", "programs", "security", "settings"],
                 menu: ["devices", "programs", "scenarios", "security", "settings", "guest", "logs"]},
                {tag: "plain user without scenes",
                 o: {role: "agent", admin: false, scene: 0, drop: ["security", "music", "power", "thermostat", "remotes"]},
                 bar: ["menu", "settings"], menu: ["devices", "settings"]},
                {tag: "plain user with scenes, employee role",
                 o: {role: "employee", admin: false, scene: 1, drop: ["security"]},
                 bar: ["menu", "scenarios", "programs", "music", "settings"],
                 menu: ["devices", "programs", "scenarios", "music", "powerManager", "tempHum", "settings",
                        "logs", "remotes"]},
                {tag: "touch panel without settings", o: {touchPanel: true, tpScenario: "ReadOnly"},
                 bar: ["menu", "scenarios", "music"],
                 menu: ["devices", "scenarios", "music", "powerManager", "tempHum", "logs", "remotes"]},
                {tag: "touch panel with every right",
                 o: {touchPanel: true, tpScenario: "Enable", tpSettings: true, tpSecurity: true},
                 bar: ["menu", "scenarios", "programs", "security", "music", "settings"],
                 menu: ["devices", "programs", "scenarios", "security", "music", "powerManager", "tempHum",
                        "settings", "logs", "remotes"]},
            ]
            var out = []
            var languages = ["fa", "en", "ar"]
            for (var i = 0; i < cases.length; ++i)
                out.push({tag: cases[i].tag, o: cases[i].o, bar: cases[i].bar, menu: cases[i].menu,
                          language: languages[i % 3]})
            return out
        }
        function test_entriesByRights(data) {
            var bar = makeBar(data.o, data.language)
            compare(bar.model.barEntries, data.bar)
            var all = ["menu", "scenarios", "programs", "security", "music", "settings"]
            for (var i = 0; i < all.length; ++i) {
                var button = findChild(bar, "flowMenuButton_" + all[i])
                compare(button !== null && button.visible, data.bar.indexOf(all[i]) >= 0, all[i])
            }
            // n squares of 70 px in a wide window.
            var card = findChild(bar, "flowMenuCard")
            compare(card.width, 70 * data.bar.length)
            compare(card.height, 70)
            // The main menu first, on the reading side.
            var first = findChild(bar, "flowMenuButton_menu")
            var last = findChild(bar, "flowMenuButton_" + data.bar[data.bar.length - 1])
            compare(first.mapToItem(root, 0, 0).x > last.mapToItem(root, 0, 0).x, data.language !== "en")

            var menu = openMenu(bar)
            compare(menu.model.menuEntries, data.menu)
            for (i = 0; i < data.menu.length; ++i) {
                var cell = findChild(menu.contentItem, "flowMenuCell_" + data.menu[i])
                verify(cell !== null && cell.visible, data.menu[i])
                compare(findChild(menu.contentItem, "flowMenuCellText_" + data.menu[i]).text,
                        Loc.s[bar.model.titleKey(data.menu[i])])
            }
        }

        function test_sideBar() {
            var bar = makeBar({}, "en", true)
            var card = findChild(bar, "flowMenuCard")
            compare(card.width, 70)
            compare(card.height, 420)
            var first = findChild(bar, "flowMenuButton_menu")
            var second = findChild(bar, "flowMenuButton_scenarios")
            verify(first.mapToItem(root, 0, 0).y < second.mapToItem(root, 0, 0).y)
        }

        // Made before its building is known (as a page makes it while the
        // building opens), the bar takes the size of the entries that follow.
        function test_barFollowsItsEntries() {
            Loc.setLanguage("en")
            verify(drawerFixture.signInDemo(home, {}))
            var bar = createTemporaryObject(barComponent, root, {vertical: true})
            verify(bar)
            waitForItemPolished(bar)
            bar.buildingId = home
            waitForItemPolished(bar)
            compare(bar.model.barEntries.length, 6)
            var card = findChild(bar, "flowMenuCard")
            compare(card.width, 70)
            compare(card.height, 420)
            compare(bar.width, 74)
        }

        // While a scene is recorded the bar shows nothing.
        function test_recordingHidesTheBar() {
            var bar = makeBar({}, "fa")
            verify(bar.visible)
            bar.scenarioMode = true
            compare(bar.model.barEntries, [])
            verify(!bar.visible)
        }

        // The bar's buttons open their dialogs (some still stand-ins) at once.
        function test_barButtonsOpenTheirDialogs_data() {
            return [
                {tag: "scenes", entry: "scenarios", dialog: "scenarioDialog"},
                {tag: "programs", entry: "programs", dialog: "smartScenarioDialog"},
                // The alarm opens its password pad (tests/app/quick/security);
                // the music pushes its page (below).
                // The settings dialog is titled by the tab it shows.
                {tag: "settings", entry: "settings", dialog: "buildingSettingsDialog", title: "settingsDetails"},
            ]
        }
        function test_barButtonsOpenTheirDialogs(data) {
            var bar = makeBar({}, "ar")
            mouseClick(findChild(bar, "flowMenuButton_" + data.entry))
            var dialog = waitForDialog(data.dialog)
            compare(dialog.buildingId, home)
            compare(dialog.title, Loc.s[data.title || bar.model.titleKey(data.entry)])
        }

        // Each cell opens its dialog above the menu, which stays open.
        function test_menuCellsOpenTheirDialogs_data() {
            return [
                {tag: "boards", entry: "devices", dialog: "devicesDialog"},
                {tag: "programs", entry: "programs", dialog: "smartScenarioDialog"},
                {tag: "scenes", entry: "scenarios", dialog: "scenarioDialog"},
                {tag: "alarm", entry: "security", dialog: ""},
                {tag: "settings", entry: "settings", dialog: "buildingSettingsDialog"},
                {tag: "guests", entry: "guest", dialog: "guestManagerDialog"},
                {tag: "remotes", entry: "remotes", dialog: "universalRemoteDialog"},
                {tag: "logs", entry: "logs", dialog: "loggerDialog"},
                {tag: "voltage manager", entry: "powerManager", dialog: ""},
                {tag: "thermostat", entry: "tempHum", dialog: "thermostatDialog"},
            ]
        }
        function test_menuCellsOpenTheirDialogs(data) {
            var bar = makeBar({}, "fa")
            var menu = openMenu(bar)
            var cell = findChild(menu.contentItem, "flowMenuCell_" + data.entry)
            verify(cell)
            // Cells lower in the grid may need a scroll first.
            var grid = findChild(menu.contentItem, "flowMenuGrid")
            grid.positionViewAtIndex(menu.model.menuEntries.indexOf(data.entry), GridView.Contain)
            waitForItemPolished(grid)
            mouseClick(cell)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var dialog = lastDialog()
            tryCompare(dialog, "opened", true)
            if (data.dialog.length > 0)
                compare(dialog.objectName, data.dialog)
            else
                verify(dialog.objectName !== "flowMenuDialog")
            if (data.entry === "logs" || data.entry === "scenarios" || data.entry === "settings"
                    || data.entry === "guest" || data.entry === "devices")
                compare(dialog.buildingId, home)
            verify(menu.opened)
        }

        // The music entry of the bar and of the menu pushes the building's
        // music page (the menu closes first); no dialog opens.
        function test_musicPushesThePage_data() {
            return [{tag: "bar"}, {tag: "menu"}]
        }
        function test_musicPushesThePage(data) {
            var bar = makeBar({}, "en")
            var depth = Router.depth
            var menu = null
            if (data.tag === "bar") {
                mouseClick(findChild(bar, "flowMenuButton_music"))
            } else {
                menu = openMenu(bar)
                var grid = findChild(menu.contentItem, "flowMenuGrid")
                grid.positionViewAtIndex(menu.model.menuEntries.indexOf("music"), GridView.Contain)
                waitForItemPolished(grid)
                mouseClick(findChild(menu.contentItem, "flowMenuCell_music"))
                tryVerify(function() { return !menu.opened })
            }
            compare(Router.current, "/musicPlayer")
            compare(Router.arguments.buildingId, home)
            compare(Router.depth, depth + 1)
            verify(Router.pop())
        }

        // A tap outside leaves the menu open; Escape closes it.
        function test_tapOutsideKeepsTheMenu() {
            var bar = makeBar({}, "en")
            var menu = openMenu(bar)
            mouseClick(root, 3, 3)
            wait(0)
            verify(menu.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !menu.visible })
        }

        // Upright, rows that do not fit show a scroll bar, and the wheel
        // brings the last row whole into view, where a click opens it.
        function test_uprightMenuScrolls_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}]
        }
        function test_uprightMenuScrolls(data) {
            root.width = 540
            root.height = 880
            var bar = makeBar({}, data.language)
            var menu = openMenu(bar)
            var grid = findChild(menu.contentItem, "flowMenuGrid")
            verify(grid.contentHeight > grid.height)
            var scrollBar = findChild(menu.contentItem, "flowMenuScrollBar")
            verify(scrollBar && scrollBar.visible && scrollBar.opacity > 0.5, "a scroll bar shows")
            var last = findChild(grid, "flowMenuCell_remotes")
            verify(last)
            for (var step = 0; step < 20; ++step) {
                var p = last.mapToItem(grid, 0, 0)
                if (p.y + last.height <= grid.height + 0.5)
                    break
                mouseWheel(grid, grid.width / 2, grid.height / 2, 0, -120)
                tryVerify(function() { return !grid.moving })
            }
            var q = last.mapToItem(grid, 0, 0)
            verify(q.y >= -0.5 && q.y + last.height <= grid.height + 0.5, "the last row in view")
            mouseClick(last)
            var remotes = waitForDialog("universalRemoteDialog")
            verify(remotes)
            root.width = 1000
            root.height = 800
        }

        // Lying, at the gallery's window sizes, every row of a full menu
        // lies whole inside the frame without a scroll, the buttons keeping
        // their shape, and the last one opens with a plain click.
        function test_lyingMenuShowsEveryRow_data() {
            return [{tag: "1024x600", width: 1024, height: 600}, {tag: "1280x800", width: 1280, height: 800},
                    {tag: "1000x800", width: 1000, height: 800}]
        }
        function test_lyingMenuShowsEveryRow(data) {
            root.width = data.width
            root.height = data.height
            var bar = makeBar({}, "en")
            var menu = openMenu(bar)
            var grid = findChild(menu.contentItem, "flowMenuGrid")
            compare(menu.model.menuEntries.length, 11)
            verify(grid.contentHeight <= grid.height + 0.5)
            verify(!findChild(menu.contentItem, "flowMenuScrollBar").visible)
            for (var i = 0; i < menu.model.menuEntries.length; ++i) {
                var cell = findChild(grid, "flowMenuCell_" + menu.model.menuEntries[i])
                var p = cell.mapToItem(grid, 0, 0)
                verify(p.y >= -0.5 && p.y + cell.height <= grid.height + 0.5, menu.model.menuEntries[i] + " whole")
                verify(p.x >= -0.5 && p.x + cell.width <= grid.width + 0.5, menu.model.menuEntries[i] + " whole")
                // Each button 0.8 as wide as high (with its gap).
                fuzzyCompare((cell.width + Metrics.gapCompact) / (cell.height + Metrics.gapCompact), 0.8, 0.01)
            }
            mouseClick(findChild(grid, "flowMenuCell_remotes"))
            verify(waitForDialog("universalRemoteDialog"))
            root.width = 1000
            root.height = 800
        }

        function test_menuSize() {
            var bar = makeBar({}, "en")
            var menu = openMenu(bar)
            // Landscape 1000 x 800: min(900, 600) by min(640, 600).
            compare(menu.width, 600)
            compare(menu.height, 600)
        }
    }
}
