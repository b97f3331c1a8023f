import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The remote views with real taps and long presses, in English and mirrored
// in Persian and Arabic: the key pad sends a coded key short and long and
// learns a key without code (not for guests), with the progress mark on
// injected time; the remote list asks the main board for its network over
// the local link, switches transmitter, refreshes, follows the library on its
// 2 s tick, offers no add button to guests; a tile's long press offers
// delete (after a confirmation) and edit, never to guests. A pad of one kind:
// the arrow pad's arrows are physical directions in every language, keys fit
// narrow cells, and plain keys read well in both themes.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    RemoteTile {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    ItemMainView {
        id: transmitterTile
        x: 200
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }

    Component {
        id: remoteList
        UniversalRemoteDialog {}
    }

    SignalSpy {
        id: held
        signalName: "pressAndHold"
    }

    // One pad of a kind on its own, in a cell of the size the test gives it.
    RemoteLayout {
        id: pad
        x: 400
        y: 20
        width: 240
        height: 180
    }
    SignalSpy {
        id: padKeys
        target: pad
        signalName: "keyPressed"
    }

    TestCase {
        name: "Remotes"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function init() {
            Loc.setLanguage("en")
            remotesFixture.setUp()
        }

        function cleanup() {
            closeDialogs()
            pad.type = ""
            pad.width = 240
            pad.height = 180
            padKeys.clear()
            Theme.setDark(true)
            tile.remote = {}
            transmitterTile.item = null
            remotesFixture.setPressAndHoldInterval(800)
            Loc.setLanguage("en")
            remotesFixture.tearDown()
        }

        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function lastDialog() {
            var open = DialogHost.openDialogs
            return open.length > 0 ? open[open.length - 1] : null
        }

        function waitForDialog(objectName) {
            tryVerify(function() { var d = lastDialog(); return d !== null && d.objectName === objectName }, 5000,
                      objectName)
            var d = lastDialog()
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            return d
        }

        function child(parent, name) {
            var c = findChild(parent, name)
            verify(c, name)
            return c
        }

        function longPress(target) {
            remotesFixture.setPressAndHoldInterval(100)
            var before = DialogHost.openDialogs.length
            var sent = remotesFixture.sent().length
            mousePress(target)
            tryVerify(function() {
                return DialogHost.openDialogs.length !== before || remotesFixture.sent().length !== sent
            }, 3000)
            mouseRelease(target)
        }

        // A long press whose hold is seen (and nothing else happens).
        function holdWithoutEffect(target) {
            remotesFixture.setPressAndHoldInterval(100)
            held.clear()
            held.target = target
            mousePress(target)
            held.wait(3000)
            mouseRelease(target)
            held.target = null
        }

        function packets() {
            return remotesFixture.sent().map(function(t) { return JSON.parse(t) })
        }

        // The TV remote's key pad from its tile's tap.
        function openPad() {
            var t = remotesFixture.item(30)
            tile.remote = Remotes.remotesOf(t)[0]
            compare(tile.remote.name, "Living TV")
            tile.transmitter = t
            mouseClick(tile)
            return waitForDialog("irRemoteDialog")
        }

        // ----- Key pad -----

        function test_padSendsKeys_data() { return languages_data() }
        function test_padSendsKeys(data) {
            Loc.setLanguage(data.language)
            var d = openPad()
            var power = child(d.contentItem, "remoteKey_Power_0")
            verify(power.enabled)
            mouseClick(power)
            var p = packets()
            compare(p.length, 1)
            compare(p[0].id, 30)
            compare(p[0].com, 3)
            compare(p[0].keyId, 3100101)
            compare(p[0].data, [0x20, 0xDF, 0x10, 0xEF])
            compare(p[0].duration, 500)
            tryVerify(function() { return child(d, "remoteProgressSending").visible })
            // No answer in 4 s (injected): the warning mark, then idle 2 s later.
            verify(remotesFixture.armed().indexOf(4000) >= 0, remotesFixture.armed().join(","))
            remotesFixture.runDue(4000)
            tryVerify(function() { return child(d, "remoteProgressFailed").visible })
            remotesFixture.runDue(2000)
            tryVerify(function() { return !child(d, "remoteProgressFailed").visible })

            // A long press sends the long form of the key.
            longPress(child(d.contentItem, "remoteKey_Volume_0"))
            p = packets()
            compare(p.length, 2)
            compare(p[1].keyId, 3100103)
            compare(p[1].duration, 3000)
            // The board acknowledges: the check mark.
            remotesFixture.report(30, '{"com":12}')
            tryVerify(function() { return child(d, "remoteProgressDone").visible })

            // The digit pad reads left to right in every language: "1" left of "2".
            var one = child(d.contentItem, "remoteKey_Keypad_1")
            var two = child(d.contentItem, "remoteKey_Keypad_2")
            verify(one.mapToItem(null, 0, 0).x < two.mapToItem(null, 0, 0).x)
            mouseClick(child(d.contentItem, "remoteKey_Keypad_5"))
            p = packets()
            compare(p.length, 3)
            compare(p[2].keyId, 3100125)
        }

        // A key without code starts learning; once the board is in learn
        // mode the learning dialog opens, and a captured code lands in the key.
        function test_padLearnsKey_data() { return languages_data() }
        function test_padLearnsKey(data) {
            Loc.setLanguage(data.language)
            var d = openPad()
            verify(modelTester.watch(d.rows))
            var rowCount = d.rows.count
            var volumeLayout = child(d.contentItem, "remoteLayout_Volume")
            var layoutHeight = volumeLayout.height
            verify(layoutHeight > 40, "volume layout height " + layoutHeight)
            var down = child(d.contentItem, "remoteKey_Volume_1")
            mouseClick(down)
            var p = packets()
            compare(p.length, 1)
            compare(p[0].com, 4)
            compare(p[0].enable, true)
            compare(DialogHost.openDialogs.length, 1)
            remotesFixture.report(30, '{"com":4,"enable":true}')
            var learning = waitForDialog("urRemoteButtonEditDialog")
            compare(child(learning.contentItem, "learningText").text, Loc.s.remotePressKey)
            remotesFixture.report(30, '{"com":2,"data":{"capturedId":9,"data":[32,223,192,63],"isRaw":false},"append":0,"done":1}')
            tryCompare(child(learning.contentItem, "learningText"), "text", Loc.s.remoteCodeDefined)
            learning.close()
            tryVerify(function() { return lastDialog() === d })
            // The learned key's row is drawn again at its full size; no row is
            // added, removed or reset.
            // (Looked up again on every try: under load the row's new layout
            // may be found before it was laid out, or the old one before it went.)
            tryVerify(function() {
                var l = findChild(d.contentItem, "remoteLayout_Volume")
                return l !== null && l.height === layoutHeight
            }, 5000, "the learned key's row is drawn at its full height")
            compare(d.rows.count, rowCount)
            compare(modelTester.resets(d.rows), 0)
            // The key now holds its code: a tap sends it.
            remotesFixture.clearSent()
            mouseClick(child(d.contentItem, "remoteKey_Volume_1"))
            tryVerify(function() { return packets().some(function(q) { return q.com === 3 && q.keyId === 3100104 }) })
        }

        function test_guestSendsButNeverLearns() {
            remotesFixture.setGuest(true)
            Loc.setLanguage("fa")
            var d = openPad()
            mouseClick(child(d.contentItem, "remoteKey_Volume_1"))
            compare(remotesFixture.sent(), [])
            mouseClick(child(d.contentItem, "remoteKey_Power_0"))
            compare(packets().length, 1)
            compare(packets()[0].com, 3)
        }

        // The radio remote's raw code of 120 values goes without its data: the
        // board asks for it by a store request.
        function test_radioPadSendsRaw() {
            var t = remotesFixture.item(31)
            tile.remote = Remotes.remotesOf(t)[0]
            tile.transmitter = t
            mouseClick(tile)
            var d = waitForDialog("irRemoteDialog")
            mouseClick(child(d.contentItem, "remoteKey_OpenCloseWithPause_0"))
            var p = packets()
            compare(p.length, 1)
            compare(p[0].com, 5)
            compare(p[0].id, 31)
            verify(p[0].data === undefined)
        }

        // ----- Remote list -----

        function openList() {
            transmitterTile.item = remotesFixture.item(30)
            mouseClick(transmitterTile)
            return waitForDialog("universalRemoteDialog")
        }

        function tileNames(d) {
            var grid = child(d.contentItem, "remoteGrid")
            var names = []
            for (var i = 0; i < grid.count; ++i) {
                var cell = grid.itemAtIndex(i)
                if (cell)
                    names.push(findChild(cell, "remoteTileName").text)
            }
            return names
        }

        function test_listOpensSwitchesAndFollows_data() { return languages_data() }
        function test_listOpensSwitchesAndFollows(data) {
            Loc.setLanguage(data.language)
            var d = openList()
            // The main board, over the local link only, is asked for its network.
            verify(remotesFixture.commands().indexOf("COMM_SYS_NET_DEVICES 3 local") >= 0,
                   remotesFixture.commands().join("; "))
            compare(tileNames(d), ["Living TV"])
            var grid = child(d.contentItem, "remoteGrid")
            compare(grid.columns, grid.width < 450 ? 2 : 4)
            verify(modelTester.watch(grid.model))

            // Another transmitter: its remotes.
            var sw = child(d, "remoteListSwitch")
            verify(sw.visible)
            mouseClick(sw)
            var picker = waitForDialog("pickerDialog")
            mouseClick(child(picker.contentItem, "pickerRow1"))
            tryVerify(function() { return tileNames(d).length === 1 && tileNames(d)[0] === "Garage gate" })
            compare(d.item.itemId, 31)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })

            // Add on a radio transmitter: the radio flow with a fresh radio remote.
            mouseClick(child(d, "remoteListAdd"))
            var add = waitForDialog("addRFRemoteDialog")
            var fresh = JSON.parse(add.remoteJson)
            compare([fresh.type, fresh.viewType, fresh.itemId, fresh.buildingId, fresh.name, fresh.deepLearn],
                    ["RF", 19, 31, remotesFixture.buildingId(), Loc.s.remoteListNew, true])
            verify(remotesFixture.remoteIds().indexOf(fresh.id) < 0)
            compare(fresh.id.length, 7)
            add.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })

            // A newer library shows at the next 2 s tick, not before.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(sw)
            picker = waitForDialog("pickerDialog")
            mouseClick(child(picker.contentItem, "pickerRow0"))
            tryVerify(function() { return tileNames(d).length === 1 && tileNames(d)[0] === "Living TV" })
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var tick = child(d, "remoteListTimer")
            verify(tick.running)
            compare(tick.interval, 2000)
            tick.stop()
            var tvCell = grid.itemAtIndex(0)
            remotesFixture.libraryArrives(2, "3100009", "Projector")
            compare(tileNames(d), ["Living TV"])
            tick.triggered()
            tryVerify(function() { return tileNames(d).length === 2 })
            compare(tileNames(d)[1], "Projector")
            // The new remote is a cell of its own; the TV's cell stays.
            compare(grid.itemAtIndex(0), tvCell)
            compare(grid.model.keyAt(1), "3100009")
            compare(modelTester.resets(grid.model), 0)

            // Add on an infrared transmitter: the infrared flow.
            mouseClick(child(d, "remoteListAdd"))
            add = waitForDialog("addIRRemoteDialog")
            fresh = JSON.parse(add.remoteJson)
            compare([fresh.type, fresh.itemId, fresh.name], ["IR", 30, Loc.s.remoteListNew])
            compare(add.transmitter, d.item)
            add.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })

            // Refresh spins and asks again (nothing moves while the server does not).
            var refresh = child(d, "remoteListRefresh")
            mouseClick(refresh)
            tryVerify(function() { return refresh.rotation > 0 })
            compare(tileNames(d).length, 2)
        }

        function test_oneTransmitterAndGuest() {
            remotesFixture.dropRadioTransmitter()
            remotesFixture.setGuest(true)
            Loc.setLanguage("ar")
            var d = openList()
            verify(!child(d, "remoteListSwitch").visible)
            verify(!child(d, "remoteListAdd").visible)
            // A guest's long press on a tile offers nothing.
            var grid = child(d.contentItem, "remoteGrid")
            var first = findChild(grid.itemAtIndex(0), "remoteTile_3100001")
            verify(first)
            holdWithoutEffect(first)
            compare(lastDialog(), d)
        }

        // Opened from the main menu with the building only: its first transmitter.
        function test_listWithBuildingOnly() {
            var d = DialogHost.show(remoteList, scene, {buildingId: remotesFixture.buildingId()})
            verify(d)
            d = waitForDialog("universalRemoteDialog")
            compare(d.item.itemId, 30)
            compare(tileNames(d), ["Living TV"])
        }

        // A tile's dialog outlives a redraw of the list's grid and goes with
        // the list.
        function test_listOwnsTileDialogs() {
            var d = openList()
            var grid = child(d.contentItem, "remoteGrid")
            mouseClick(findChild(grid.itemAtIndex(0), "remoteTile_3100001"))
            var pad = waitForDialog("irRemoteDialog")
            var tick = child(d, "remoteListTimer")
            tick.stop()
            remotesFixture.libraryArrives(2, "3100009", "Projector")
            tick.triggered()
            tryVerify(function() { return tileNames(d).length === 2 })
            compare(lastDialog(), pad)
            d.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        // ----- Tile actions -----

        function test_tileActions_data() { return languages_data() }
        function test_tileActions(data) {
            Loc.setLanguage(data.language)
            tile.remote = Remotes.remotesOf(remotesFixture.item(30))[0]
            tile.transmitter = remotesFixture.item(30)
            longPress(tile)
            var actions = waitForDialog("remoteActionsDialog")
            compare(actions.title, Loc.s.remoteActionsFor + "Living TV")
            // Cancelling the confirmation leaves the actions open.
            mouseClick(child(actions.contentItem, "remoteActionDelete"))
            var question = waitForDialog("confirmationDialog")
            mouseClick(child(question.contentItem, "confirmationCancel"))
            tryVerify(function() { return lastDialog() === actions })
            compare(remotesFixture.remoteIds(), ["3100001", "3100002"])
            // Ok deletes the remote and closes the actions.
            mouseClick(child(actions.contentItem, "remoteActionDelete"))
            question = waitForDialog("confirmationDialog")
            mouseClick(child(question.contentItem, "confirmationOk"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(remotesFixture.remoteIds(), ["3100002"])
        }

        // Edit closes the actions and opens the remote's editor.
        function test_tileEdit_data() { return languages_data() }
        function test_tileEdit(data) {
            Loc.setLanguage(data.language)
            tile.remote = Remotes.remotesOf(remotesFixture.item(30))[0]
            longPress(tile)
            var actions = waitForDialog("remoteActionsDialog")
            mouseClick(child(actions.contentItem, "remoteActionEdit"))
            var editor = waitForDialog("remoteEditorDialog")
            compare(editor.session.name, "Living TV")
            tryCompare(DialogHost.openDialogs, "length", 1)
        }

        // ----- Pads of one kind -----

        function showPad(type, count, width, height) {
            var keys = []
            for (var i = 0; i < count; ++i)
                keys.push({index: i, tag: "", hasCode: true})
            pad.width = width
            pad.height = height
            pad.type = type
            pad.keys = keys
            tryVerify(function() {
                var first = findChild(pad, "remoteKey_" + type + "_0")
                return first !== null && first.width > 0
            })
            waitForItemPolished(pad)
        }
        function xOf(item) { return item.mapToItem(scene, 0, 0).x }

        // The arrows are directions on the device: the left arrow stands at
        // the left, points left and sends "left" in every language.
        function test_arrowPadKeepsDirections_data() { return languages_data() }
        function test_arrowPadKeepsDirections(data) {
            Loc.setLanguage(data.language)
            showPad("Navigator", 5, 240, 180)
            var leftKey = child(pad, "remoteKey_Navigator_2")
            var ok = child(pad, "remoteKey_Navigator_4")
            var rightKey = child(pad, "remoteKey_Navigator_3")
            tryVerify(function() { return xOf(leftKey) < xOf(ok) && xOf(ok) < xOf(rightKey) })
            compare(child(leftKey, "toolkitIcon").name, "arrowBack")
            compare(child(rightKey, "toolkitIcon").name, "arrowForward")
            verify(!child(leftKey, "toolkitIcon").mirrored)
            verify(!child(rightKey, "toolkitIcon").mirrored)
            mouseClick(leftKey)
            mouseClick(rightKey)
            compare(padKeys.count, 2)
            compare(padKeys.signalArguments[0][0], 2)
            compare(padKeys.signalArguments[1][0], 3)
            // Reading-direction pads still follow the language.
            showPad("OnOff", 2, 240, 60)
            verify((xOf(child(pad, "remoteKey_OnOff_0")) < xOf(child(pad, "remoteKey_OnOff_1"))) === !Loc.isRtl)
        }

        // In a narrow cell the mute key stays round and its symbol inside it,
        // and no key's text runs out of its key.
        function test_keysFitNarrowCells_data() { return languages_data() }
        function test_keysFitNarrowCells(data) {
            Loc.setLanguage(data.language)
            showPad("Mute", 1, 70, 70)
            var mute = child(pad, "remoteKey_Mute_0")
            compare(mute.width, mute.height)
            var symbol = child(mute, "toolkitIcon")
            verify(symbol.visible)
            compare(symbol.name, "mute")
            verify(symbol.width <= mute.width && symbol.height <= mute.height)
            verify(!child(mute, "remoteKeyText").visible)
            showPad("EnableDisable", 2, 120, 60)
            for (var k = 0; k < 2; ++k) {
                var key = child(pad, "remoteKey_EnableDisable_" + k)
                var text = child(key, "remoteKeyText")
                verify(text.text.length > 0)
                verify(text.contentWidth <= key.width + 0.5, text.text + " " + text.contentWidth + " > " + key.width)
            }
        }

        // WCAG contrast of a colour drawn over an opaque one.
        function contrast(a, b) {
            a = Qt.rgba(a.r * a.a + b.r * (1 - a.a), a.g * a.a + b.g * (1 - a.a), a.b * a.a + b.b * (1 - a.a), 1)
            function lum(c) {
                function ch(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
                return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b)
            }
            var la = lum(a), lb = lum(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        // A plain key's text and symbols stand out from the key in both
        // themes; a tinted key keeps the accents' ink.
        function test_keysReadableInBothThemes_data() {
            return [{tag: "dark", dark: true}, {tag: "light", dark: false}]
        }
        function test_keysReadableInBothThemes(data) {
            Theme.setDark(data.dark)
            showPad("Navigator", 5, 240, 180)
            var ok = child(pad, "remoteKey_Navigator_4")
            var ink = child(ok, "remoteKeyText").color
            verify(contrast(ink, ok.background.color) >= 4.5, "OK on its key: " + contrast(ink, ok.background.color))
            var arrow = child(child(pad, "remoteKey_Navigator_0"), "toolkitIcon")
            verify(contrast(arrow.color, ok.background.color) >= 3, "arrow: " + contrast(arrow.color, ok.background.color))
            showPad("Power", 1, 70, 70)
            var power = child(pad, "remoteKey_Power_0")
            compare(child(power, "remoteKeyPicture").color, Theme.onAccent)
        }

        function test_guestTileHasNoActions() {
            remotesFixture.setGuest(true)
            tile.remote = Remotes.remotesOf(remotesFixture.item(30))[0]
            tile.transmitter = remotesFixture.item(30)
            holdWithoutEffect(tile)
            // The release after the hold is no tap either.
            compare(DialogHost.openDialogs.length, 0)
        }
    }
}
