import QtQuick
import QtTest
import Quorvel

// The music page against the board emulator, under real presses and keys:
// what it asks the board as it opens (the zone tapped, the one shown last,
// else the first); its commands as four buttons above 500 px and as the
// "More" menu (without Bluetooth for a member) at 500 px; the play bar over a
// full-width tab bar under 800 px and beside it from 800 px; "My Storage"
// only over the local network; a zone on its SD card has no tab bar; the
// tab bar alone changes the tab. The zone's tile opens the page, or the
// scene's step of the zone while a scene is recorded.
Item {
    id: scene
    width: 1000
    height: 900

    Component { id: pageMaker; MusicPlayerPage {} }
    Component { id: tileMaker; ItemMainView {} }
    Component { id: regionMaker; RegionDialogFrame {} }
    Component { id: holderMaker; PickerDialog {} }

    TestCase {
        name: "MusicPage"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(musicPageFixture.startBoard(), musicPageFixture.boardError())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            musicPageFixture.setScenarioMode(false)
            musicPageFixture.tearDown()
        }
        function bodies(type) {
            return musicPageFixture.frames(type).map(function(t) { return JSON.parse(t) })
        }
        function makePage(width, props) {
            var all = {buildingId: musicPageFixture.buildingId(), width: width, height: 800}
            for (var k in props)
                all[k] = props[k]
            var p = createTemporaryObject(pageMaker, scene, all)
            verify(p)
            verify(placement.settle(p, 10000), "still placing the page")
            return p
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            verify(placement.settle(d.contentItem, 10000), "still placing " + objectName)
            return d
        }
        function leftOf(item, page) { return item.mapToItem(page, 0, 0).x }
        function topOf(item, page) { return item.mapToItem(page, 0, 0).y }

        function test_openingAsksTheBoard_data() {
            return [
                {tag: "from a tile", last: 61, given: 62, port: 2, zone: 62},
                {tag: "from the menu after that", last: 62, given: 0, port: 2, zone: 62},
                {tag: "last zone unset", last: 0, given: 0, port: 1, zone: 61},
            ]
        }
        function test_openingAsksTheBoard(data) {
            musicPageFixture.setLastZone(data.last)
            var p = makePage(900, {itemId: data.given})
            compare(p.itemId, data.zone)
            compare(p.music.playerName, data.zone === 61 ? "Living" : "Kitchen")
            compare(musicPageFixture.lastZone(), data.zone)
            tryVerify(function() { return bodies("COMM_AUDIO_GET_INFO").length === 1 }, 10000, musicPageFixture.boardLog())
            compare(bodies("COMM_AUDIO_GET_INFO")[0].port, data.port)
            tryVerify(function() { return bodies("COMM_SYS_NET_DEVICES").length === 1 }, 10000, musicPageFixture.boardLog())
        }

        function test_commandsByWidth_data() {
            return [
                {tag: "500 px", width: 500, wide: false},
                {tag: "501 px", width: 501, wide: true},
            ]
        }
        function test_commandsByWidth(data) {
            var p = makePage(data.width)
            compare(findChild(p, "musicMore").visible, !data.wide)
            var order = ["bluetooth", "help", "volume", "rename"]
            var previous = -1
            for (var i = 0; i < order.length; ++i) {
                var b = findChild(p, "musicCommand_" + order[i])
                if (!data.wide) {
                    compare(b, null, order[i])
                    continue
                }
                verify(b && b.visible, order[i])
                verify(leftOf(b, p) > previous, order[i])
                previous = leftOf(b, p)
            }
            if (data.wide) {
                // A press runs the command: the rename dialog with the name.
                mouseClick(findChild(p, "musicCommand_rename"))
                compare(newest("renameDialog").text, "Living")
            }
        }

        function test_moreMenu_data() {
            return [
                {tag: "administrator", admin: true, texts: ["Bluetooth Settings", "Help", "Volume setting", "Rename"]},
                {tag: "member", admin: false, texts: ["Help", "Volume setting", "Rename"]},
            ]
        }
        function test_moreMenu(data) {
            musicPageFixture.setAdmin(data.admin)
            var p = makePage(400)
            mouseClick(findChild(p, "musicMore"))
            tryCompare(p.moreMenu, "opened", true)
            compare(p.moreMenu.count, data.texts.length)
            for (var i = 0; i < data.texts.length; ++i)
                compare(p.moreMenu.itemAt(i).text, data.texts[i])
            // Choosing an entry runs it.
            var rename = p.moreMenu.itemAt(data.texts.length - 1)
            verify(placement.settle(rename, 10000))
            mouseClick(rename)
            tryCompare(p.moreMenu, "opened", false)
            compare(newest("renameDialog").text, "Living")
        }

        function test_bottomStripByWidth_data() {
            return [
                {tag: "799 px", width: 799, narrow: true},
                {tag: "800 px", width: 800, narrow: false},
                {tag: "1280 px", width: 1280, narrow: false},
            ]
        }
        function test_bottomStripByWidth(data) {
            var p = makePage(data.width)
            var bar = findChild(p, "musicPlayBar")
            var tabs = findChild(p, "musicTabBar")
            verify(!bar.visible) // no song yet
            verify(musicPageFixture.setSongName(61, "Morning"))
            tryVerify(function() { return bar.visible })
            verify(placement.settle(p, 10000))
            verify(tabs.visible)
            compare(findChild(p, "musicTab_4") !== null, true)
            // The strip lays the bar out once it shows, which can be a frame
            // after its visibility changed.
            if (data.narrow) {
                tryCompare(bar, "width", p.width - 2 * Metrics.gapSmall)
                compare(tabs.width, bar.width)
                verify(placement.settle(p, 10000))
                verify(topOf(bar, p) + bar.height <= topOf(tabs, p))
            } else {
                // Side by side both bars stay inside the window: where the
                // strip is short of room the play bar gives way.
                var strip = p.width - 2 * Metrics.gapSmall
                tryCompare(bar, "width", Math.min(Metrics.musicPlayBarWide,
                                                  strip - Metrics.musicTabBarWide - 2 * Metrics.gapSmall))
                verify(placement.settle(p, 10000))
                compare(tabs.width, Metrics.musicTabBarWide)
                verify(leftOf(tabs, p) + tabs.width <= p.width - Metrics.gapSmall, "the tab bar is cut off")
                verify(leftOf(bar, p) >= Metrics.gapSmall)
                compare(topOf(bar, p) + bar.height, topOf(tabs, p) + tabs.height)
                verify(leftOf(bar, p) + bar.width < leftOf(tabs, p))
            }
        }

        function test_storagesByLink_data() {
            return [
                {tag: "broker only", local: false, rows: ["Server", "SD Card"]},
                {tag: "local network", local: true, rows: ["Server", "My Storage", "SD Card"]},
            ]
        }
        function test_storagesByLink(data) {
            musicPageFixture.setBoardLocal(data.local)
            var p = makePage(900)
            mouseClick(findChild(p, "musicStorageButton"))
            var picker = newest("musicStoragePicker")
            compare(picker.model.count, data.rows.length)
            for (var i = 0; i < data.rows.length; ++i)
                compare(findChild(picker.contentItem, "pickerRow" + i).text, data.rows[i])
            // The last row: the SD card, which has no tab bar.
            mouseClick(findChild(picker.contentItem, "pickerRow" + (data.rows.length - 1)))
            tryCompare(p.music, "storage", 2)
            tryVerify(function() { return !findChild(p, "musicTabBar").visible })
            verify(findChild(p, "musicSdView") !== null)
        }

        // A zone on its SD card has no tab bar; one on this computer's
        // storage shows four tabs, the first selected.
        function test_zoneChangeFollowsItsStorage() {
            verify(musicPageFixture.setStorage(61, 1))
            verify(musicPageFixture.setStorage(62, 2))
            var p = makePage(900, {itemId: 61})
            var tabs = findChild(p, "musicTabBar")
            verify(tabs.visible)
            verify(findChild(p, "musicTab_3") !== null)
            compare(findChild(p, "musicTab_4"), null)
            mouseClick(findChild(p, "musicTab_2"))
            compare(p.music.currentTab, 2)
            tryVerify(function() { return bodies("COMM_AUDIO_GET_INFO").length === 1 })

            mouseClick(findChild(p, "musicPlayerName"))
            var picker = newest("musicPlayerPicker")
            compare(findChild(picker.contentItem, "pickerRow1").text, "Kitchen")
            mouseClick(findChild(picker.contentItem, "pickerRow1"))
            tryCompare(p, "itemId", 62)
            tryVerify(function() { return !tabs.visible })
            compare(musicPageFixture.lastZone(), 62)
            // A zone chosen asks the zone only.
            tryVerify(function() { return bodies("COMM_AUDIO_GET_INFO").length === 2 })
            compare(bodies("COMM_AUDIO_GET_INFO")[1].port, 2)
            compare(bodies("COMM_SYS_NET_DEVICES").length, 1)

            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            mouseClick(findChild(p, "musicPlayerName"))
            picker = newest("musicPlayerPicker")
            mouseClick(findChild(picker.contentItem, "pickerRow0"))
            tryCompare(p, "itemId", 61)
            tryVerify(function() { return tabs.visible })
            compare(p.music.currentTab, 0)
            verify(findChild(p, "musicTab_3") !== null)
        }

        // The tab bar is the only way between tabs: a press or a key on a tab.
        function test_tabsByPressAndKey() {
            var p = makePage(900)
            compare(p.music.currentTab, 0)
            var third = findChild(p, "musicTab_3")
            third.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(p.music.currentTab, 3)
            compare(findChild(p, "musicServerView").currentTab, 3)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(p.music.currentTab, 4)
            // A drag across the view changes nothing.
            mouseDrag(p, p.width * 0.8, p.height / 2, -p.width * 0.6, 0)
            compare(p.music.currentTab, 4)
        }

        // The play bar's category search: the catalogue's search tab.
        function test_searchFromThePlayBar() {
            var p = makePage(900)
            findChild(p, "musicPlayBar").searchRequested("Rain")
            compare(p.music.currentTab, 4)
            verify(musicPageFixture.setStorage(61, 2))
            tryCompare(p.music, "storage", 2)
            findChild(p, "musicPlayBar").searchRequested("Rain")
            compare(p.music.currentTab, 0)
        }

        // The region's bar: the volume of the zone whose speaker serves the
        // region (that room only) and the input of the zone placed in it,
        // which goes to the board as the zone's whole sound block.
        function test_regionMusicButtons() {
            var frame = createTemporaryObject(regionMaker, scene, {buildingId: musicPageFixture.buildingId(),
                                                                   regionId: 1, revealDelay: 0,
                                                                   width: 600, height: 500})
            verify(frame)
            verify(placement.settle(frame, 10000))
            var volume = findChild(frame, "regionMusicVolume")
            var input = findChild(frame, "regionMusicInput")
            verify(volume.visible && input.visible)
            mouseClick(volume)
            var sheet = newest("musicPlayerVolume")
            compare(sheet.itemId, 61)
            compare(sheet.regionId, 1)
            sheet.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            mouseClick(input)
            var picker = newest("regionInputPicker")
            compare(picker.model.count, 3)
            mouseClick(findChild(picker.contentItem, "pickerRow2"))
            tryVerify(function() { return bodies("COMM_AUDIO_SET_OPTIONS").length === 1 }, 10000,
                      musicPageFixture.boardLog())
            compare(bodies("COMM_AUDIO_SET_OPTIONS")[0].input, 2)
            compare(bodies("COMM_AUDIO_SET_OPTIONS")[0].port, 1)
        }

        function test_tileOpensThePageOrTheSceneStep() {
            var tile = createTemporaryObject(tileMaker, scene,
                                             {item: ItemObjects.forItem(musicPageFixture.buildingId(), 62),
                                              width: Metrics.tileSize, height: Metrics.tileSize})
            verify(tile)
            verify(placement.settle(tile, 10000))
            var depth = Router.depth
            mouseClick(tile)
            tryCompare(Router, "current", "/musicPlayer")
            compare(Router.arguments.itemId, 62)
            compare(Router.arguments.buildingId, musicPageFixture.buildingId())
            compare(musicPageFixture.lastZone(), 62)
            verify(Router.pop())
            compare(Router.depth, depth)

            // A tile inside a dialog (a region's): the dialog closes as the page goes over.
            var holder = DialogHost.show(holderMaker, scene, {model: null})
            tryCompare(holder, "opened", true)
            tile.item.click(tile)
            tryCompare(Router, "current", "/musicPlayer")
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            verify(Router.pop())

            musicPageFixture.setLastZone(61)
            musicPageFixture.setScenarioMode(true)
            mouseClick(tile)
            var step = newest("scenarioMusicPlayerDialog")
            compare(step.playerId, 62)
            compare(JSON.parse(step.json).port, 2)
            compare(Router.depth, depth)
            compare(musicPageFixture.lastZone(), 61)
        }
    }
}
