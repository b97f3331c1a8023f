import QtQuick
import QtTest
import Quorvel

// The SD-card storage in the music step's folder dialog against the board
// emulator, under real presses and keys: a folder opens on a press and Back
// lists its parent; a long press selects a song, the counter shows it, a cut
// and a paste in another folder write "/moveFiles"; a long press on a folder
// offers rename, which sends the names as full paths; "select folder" gives
// the step the folder shown.
Item {
    id: scene
    width: 900
    height: 900

    Item { id: anchorItem; width: 10; height: 10 }
    MusicStepEditor {
        id: step
        buildingId: musicSdFixture.buildingId()
        playerId: 51
    }
    Component { id: folderDialog; ScenarioMusicOfflineDialog { onDone: step.takeFolder() } }

    TestCase {
        name: "MusicSdView"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(musicSdFixture.startBoard(), musicSdFixture.boardError())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            musicSdFixture.tearDown()
        }
        function show() {
            var d = DialogHost.show(folderDialog, anchorItem, {buildingId: musicSdFixture.buildingId(), playerId: 51})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000), "still placing the dialog")
            return d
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
        function child(parent, name) {
            var c = null
            tryVerify(function() { c = findChild(parent, name); return c !== null && c.visible }, 10000, name)
            return c
        }
        // The card of the entry called `name` once the folder shown lists it.
        function entry(d, name) {
            var sd = d.view.browser
            var card = null
            tryVerify(function() {
                for (var i = 0; i < sd.count; ++i)
                    if (sd.value(i, "name") === name) {
                        card = findChild(d.view, "musicSdEntry" + i)
                        return card !== null && card.visible && card.width > 0
                    }
                return false
            }, 15000, name + " in " + sd.folder + "\n" + musicSdFixture.boardLog())
            verify(placement.settle(d.contentItem, 10000))
            return card
        }
        function open(d, name, folder) {
            mouseClick(entry(d, name))
            tryCompare(d.view, "folder", folder, 15000)
        }
        function longPress(item) {
            mousePress(item)
            wait(1000)
            mouseRelease(item)
        }
        function typeInto(dialog, text) {
            var field = child(dialog.contentItem, "renameField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_openFolderAndBack() {
            var d = show()
            verify(modelTester.watch(d.view.browser))
            var back = findChild(d.view, "musicSdBack")
            open(d, "Music", "/1:/Music")
            // Folders first.
            tryCompare(d.view.browser, "count", 2)
            compare(d.view.browser.value(0, "name"), "Pop")
            compare(d.view.browser.value(0, "kind"), "folder")
            compare(d.view.browser.value(1, "name"), "song.mp3")
            verify(back.visible)
            // Back has just appeared and moved the header: a press before the
            // layout settles lands beside it.
            verify(placement.settle(d.contentItem, 10000))
            mouseClick(child(d.view, "musicSdBack"))
            tryCompare(d.view, "folder", "/1:", 15000, musicSdFixture.boardLog())
            verify(!back.visible)
            compare(modelTester.resets(d.view.browser), 0)
        }

        function test_selectCutAndPaste() {
            var d = show()
            open(d, "A", "/1:/A")
            longPress(entry(d, "a.mp3"))
            tryCompare(d.view.browser, "selectedCount", 1)
            verify(placement.settle(d.contentItem, 10000))
            var counter = child(d.view, "musicSdCounter")
            verify(!findChild(d.view, "musicSdAction_newFolder").visible)
            verify(!findChild(d.view, "musicSdAction_paste").visible)
            mouseClick(child(d.view, "musicSdAction_cut"))
            tryCompare(d.view.browser, "selectionMode", false)
            verify(!counter.visible)
            verify(placement.settle(d.contentItem, 10000))
            mouseClick(child(d.view, "musicSdBack"))
            tryCompare(d.view, "folder", "/1:", 15000)
            open(d, "B", "/1:/B")
            verify(placement.settle(d.contentItem, 10000))
            mouseClick(child(d.view, "musicSdAction_paste"))
            tryVerify(function() { return musicSdFixture.stored("/moveFiles").length === 1 }, 15000,
                      musicSdFixture.boardLog())
            var body = JSON.parse(musicSdFixture.stored("/moveFiles")[0])
            compare(body.src, "/1:/A/")
            compare(body.dest, "/1:/B/")
            compare(body.files, ["a.mp3"])
            tryVerify(function() { return !findChild(d.view, "musicSdAction_paste").visible })
            mouseClick(child(d.view, "musicSdAction_refresh"))
            entry(d, "a.mp3")
        }

        function test_renameFolder() {
            var d = show()
            open(d, "A", "/1:/A")
            longPress(entry(d, "Old"))
            var menu = newest("musicSdFolderMenu")
            mouseClick(child(menu.contentItem, "musicSdFolderRename"))
            var ask = newest("musicSdRenameFolder")
            typeInto(ask, "New")
            mouseClick(findChild(ask, "renameConfirm"))
            tryVerify(function() { return musicSdFixture.frames("COMM_FTP_RENAME").length === 1 }, 15000)
            var body = JSON.parse(musicSdFixture.frames("COMM_FTP_RENAME")[0])
            compare(body.path, "/1:/A/")
            compare(body.old_name, "/1:/A/Old")
            compare(body.new_name, "/1:/A/New")
            tryVerify(function() { return !menu.opened })
            // The board's answer lists the folder again.
            entry(d, "New")
        }

        function test_folderDialogGivesTheStepTheFolderShown() {
            step.json = JSON.stringify({id: 51, playState: 2, dir: "", playMode: 0, shuffle: 0, port: 1,
                                        onlineMusics: []})
            var d = show()
            open(d, "Music", "/1:/Music")
            open(d, "Pop", "/1:/Music/Pop")
            mouseClick(findChild(d, "musicFolderSelect"))
            tryVerify(function() { return !d.opened })
            compare(JSON.parse(step.json).dir, "/1:/Music/Pop")
        }
    }
}
