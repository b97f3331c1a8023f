import QtQuick
import QtTest
import Quorvel

// A region operated as a whole: its groups and items at full size, all lights
// off and on in one command (one packet per light, fans and sockets left
// alone), the administrator's colour, in English, Persian and Arabic.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component { id: regionDialog; RegionDialog {} }

    TestCase {
        name: "RegionDialog"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
            regionFixture.addRegion(2, "Kitchen")
            verify(regionFixture.addItem("SW_LIGHT", 12, 1, "Hall light", 1))
            verify(regionFixture.addItem("SW_LIGHT", 13, 2, "Desk light", 1))
            verify(regionFixture.addItem("Fan", 15, 5, "Ceiling fan", 1))
            verify(regionFixture.addItem("DIM_LIGHT", 20, 4, "Desk dimmer", 1))
            verify(regionFixture.addItem("SW_LIGHT", 30, 6, "Kitchen light", 2))
            regionFixture.addGroup(40, "Hall group", 13, [12, 13], 1)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
            Loc.setLanguage("en")
        }

        function openRegion(regionId) {
            var d = DialogHost.show(regionDialog, anchorItem, {buildingId: 7, regionId: regionId})
            verify(d)
            tryCompare(d, "opened", true)
            wait(0)
            return d
        }
        function cellsOf(d) {
            var grid = findChild(d.contentItem, "regionDialogGrid")
            var cells = []
            var kids = grid.contentItem.children[0].children
            for (var i = 0; i < kids.length; ++i)
                if (kids[i].objectName.indexOf("regionCell_") === 0)
                    cells.push(kids[i].objectName)
            return cells
        }

        function test_lights_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_lights(data) {
            Loc.setLanguage(data.language)
            var d = openRegion(1)
            compare(d.title, "Hall")
            // Groups first, then every item not hidden by a group, in the building's order.
            compare(cellsOf(d), ["regionCell_group_40", "regionCell_item_12", "regionCell_item_13",
                                 "regionCell_item_15", "regionCell_item_20"])
            compare(regionFixture.sent(), [])

            mouseClick(findChild(d.contentItem, "allLightsOff"))
            // One command for the region, one packet per light; the fan and the
            // other region's light are not switched.
            compare(regionFixture.sent(), ['COMM_BR_SEND_TELEGRAM [{"id":12,"com":2,"st":0},'
                                           + '{"id":13,"com":2,"st":0},{"id":20,"com":2,"st":0,"br":50}]'])
            regionFixture.clearSent()
            mouseClick(findChild(d.contentItem, "allLightsOn"))
            compare(regionFixture.sent(), ['COMM_BR_SEND_TELEGRAM [{"id":12,"com":2,"st":1},'
                                           + '{"id":13,"com":2,"st":1},{"id":20,"com":2,"st":1,"br":50}]'])
            // Nothing changes before the boards report.
            verify(d.opened)
        }

        function test_withoutMainBoardNothingIsSent() {
            regionFixture.dropMainBoard()
            var d = openRegion(1)
            mouseClick(findChild(d.contentItem, "allLightsOff"))
            compare(regionFixture.sent(), [])
        }

        function test_regionWithoutSwitchablesHasNoBar() {
            regionFixture.addRegion(3, "Store")
            verify(regionFixture.addItem("OUTLET", 50, 7, "Socket", 3))
            var d = openRegion(3)
            verify(!findChild(d.contentItem, "regionActionBar").visible)
        }

        function test_aReportRedrawsTheCell() {
            var d = openRegion(1)
            var tile = findChild(findChild(d.contentItem, "regionCell_item_12"), "swlLamp")
            compare(tile.name, "LampOff")
            regionFixture.report(12, '{"st":1}')
            compare(tile.name, "LampOn")
        }

        function test_nameShownOnce_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_nameShownOnce(data) {
            Loc.setLanguage(data.language)
            // Every kind shown in a region has a tile of its own: the music
            // player's says no name inside (only a song's title), the
            // cell's name under it says it.
            verify(regionFixture.addItem("MUSIC_PLAYER", 16, 8, "Hall music", 1))
            var d = openRegion(1)
            var music = findChild(d.contentItem, "regionCell_item_16")
            verify(music)
            tryVerify(function() { return findChild(music, "musicPlayerView") !== null })
            verify(!findChild(music, "regionItemTile").showsName)
            verify(findChild(music, "tileContentName") === null)
            verify(findChild(music, "regionCellName").visible)
            compare(findChild(music, "regionCellName").text, "Hall music")
            // A kind with a tile keeps the name under it, and only there.
            var light = findChild(d.contentItem, "regionCell_item_12")
            verify(!findChild(light, "regionItemTile").showsName)
            verify(findChild(light, "regionCellName").visible)
            compare(findChild(light, "regionCellName").text, "Hall light")
            // Every cell says its name once.
            var grid = findChild(d.contentItem, "regionDialogGrid")
            var cells = grid.contentItem.children[0].children
            for (var i = 0; i < cells.length; ++i) {
                if (cells[i].objectName.indexOf("regionCell_") !== 0)
                    continue
                compare(shownTexts(cells[i], cells[i].name), 1, cells[i].objectName)
            }
        }
        // How many visible texts inside `item` read `text`.
        function shownTexts(item, text) {
            var n = item.visible && item.text === text ? 1 : 0
            if (!item.visible)
                return 0
            for (var i = 0; i < item.children.length; ++i)
                n += shownTexts(item.children[i], text)
            return n
        }

        function test_onlyAdministratorsColour() {
            regionFixture.setUp(false)
            regionFixture.addRegion(1, "Hall")
            verify(regionFixture.addItem("SW_LIGHT", 12, 1, "Hall light", 1))
            var d = openRegion(1)
            verify(!findChild(d.contentItem, "regionColorButton").visible)
            verify(findChild(d.contentItem, "regionRenameButton").visible)
        }

        function test_colour_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_colour(data) {
            Loc.setLanguage(data.language)
            var d = openRegion(1)
            var defaultBorder = d.borderColor
            verify(Qt.colorEqual(defaultBorder, "#2e322d"))
            mouseClick(findChild(d.contentItem, "regionColorButton"))
            tryCompare(DialogHost.openDialogs, "length", 2)
            var selector = DialogHost.openDialogs[1]
            compare(selector.objectName, "regionColorSelector")
            tryCompare(selector, "opened", true)
            compare(selector.title, data.language === "fa" ? "انتخاب رنگ ناحیه" : "Select region color")
            wait(0)
            mouseClick(findChild(selector.contentItem, "regionColorSwatch0"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(DisplaySettings.regionColor(7, 1), 0xFFB71C1C)
            // The dialog's border and bar take the colour at once.
            verify(Qt.colorEqual(d.borderColor, "#b71c1c"))
            verify(Qt.colorEqual(findChild(d.contentItem, "regionActionBar").color, "#b71c1c"))

            // The same colour twice keeps one entry; another replaces it.
            mouseClick(findChild(d.contentItem, "regionColorButton"))
            tryCompare(DialogHost.openDialogs, "length", 2)
            selector = DialogHost.openDialogs[1]
            tryCompare(selector, "opened", true)
            wait(0)
            mouseClick(findChild(selector.contentItem, "regionColorSwatch15"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(DisplaySettings.regionColor(7, 1), 0xFFBF360C)

            // Reset returns to the default colour.
            mouseClick(findChild(d.contentItem, "regionColorButton"))
            tryCompare(DialogHost.openDialogs, "length", 2)
            selector = DialogHost.openDialogs[1]
            tryCompare(selector, "opened", true)
            wait(0)
            mouseClick(findChild(selector.contentItem, "regionColorReset"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(DisplaySettings.regionColor(7, 1), -1)
            verify(Qt.colorEqual(d.borderColor, defaultBorder))
        }

        function test_closeButtonOfTheSelectorChangesNothing() {
            var d = openRegion(1)
            mouseClick(findChild(d.contentItem, "regionColorButton"))
            tryCompare(DialogHost.openDialogs, "length", 2)
            var selector = DialogHost.openDialogs[1]
            tryCompare(selector, "opened", true)
            mouseClick(findChild(selector.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(DisplaySettings.regionColor(7, 1), -1)
        }

        function test_renameOpensTheRenameDialog() {
            var d = openRegion(1)
            mouseClick(findChild(d.contentItem, "regionRenameButton"))
            tryCompare(DialogHost.openDialogs, "length", 2)
            var rename = DialogHost.openDialogs[1]
            compare(rename.objectName, "renameDialog")
            compare(rename.title, "نام جدید ناحیه را وارد کنید")
            compare(rename.nameController, "Hall")
        }
    }
}
