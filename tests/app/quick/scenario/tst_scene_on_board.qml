import QtQuick
import QtTest
import Quorvel

// A scene from start to end against the board emulator, under real presses:
// the list's add button starts a recording, taps on two light tiles and two
// presses of a key of a remote's pad (opened from its region) are recorded (nothing reaches the board), the done button
// asks for the name and the scene file goes to the main board; the list
// then holds the new scene, and a tap on it has the board run it: both
// lights come on as the board reports and the remote's key is sent. A dimmer
// and a socket are recorded by their own taps (the dimmer's switches, the
// socket's opens its dialog, whose socket switches), the cells show the
// recorded states and rock without a remove button, the region dialog's tiles
// carry it; running the saved scene says it was sent and the tiles follow the
// board. A board that refuses the file keeps the recording and says so.
Item {
    id: scene
    width: 600
    height: 960

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: listDialog; ScenarioDialog {} }
    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TestCase {
        name: "SceneOnBoard"
        when: windowShown

        property int home: 0
        property var page: null

        function initTestCase() { animationClock.setSpeed(10) }
        function cleanupTestCase() { animationClock.setSpeed(1) }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(item, name) {
            var found = null
            tryVerify(function() { found = findNamed(item, name); return found !== null }, 10000, name)
            return found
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
        function openList() {
            var d = DialogHost.show(listDialog, anchorItem, {buildingId: home})
            verify(d)
            tryCompare(d, "opened", true)
            return d
        }

        function init() {
            Loc.setLanguage("en")
            verify(SceneTestHooks.startBoard(), SceneTestHooks.boardError())
            home = SceneTestHooks.boardBuilding()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            if (page)
                page.destroy()
            page = null
            wait(0)
            SceneTestHooks.tearDown()
        }

        function startRecording() {
            var list = openList()
            mouseClick(findChild(list.contentItem, "sceneAddButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            verify(SceneTestHooks.recording(home))
            page = pageComponent.createObject(scene)
            verify(page)
            named(page, "itemView_item_44")
            verify(placement.settle(page, 10000), "still placing the page")
        }
        function saveAs(name) {
            mouseClick(named(page, "doneButton"))
            newest("sceneNameDialog")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            for (var i = 0; i < name.length; ++i)
                keyClick(name[i])
            keyClick(Qt.Key_Return)
        }
        // The dimmer by its tap, the socket through the dialog its tap opens.
        function recordDimmerAndSocket() {
            var dimmer = named(page, "itemView_item_44")
            var socket = named(page, "itemView_item_45")
            verify(!dimmer.marked && !socket.marked)
            verify(!dimmer.drawnLit && !socket.drawnLit)
            mouseClick(dimmer)
            tryVerify(function() { return dimmer.marked })
            compare(SceneTestHooks.recordedPackets(home), 1)
            mouseClick(socket)
            var dialog = newest("outletDialog")
            // Opening records nothing: no state request while recording.
            compare(SceneTestHooks.recordedPackets(home), 1)
            var plug = findChild(dialog.contentItem, "outletDialogSocket")
            verify(placement.settle(dialog.contentItem, 10000), "still placing the socket's dialog")
            mouseClick(plug)
            tryVerify(function() { return SceneTestHooks.recordedPackets(home) === 2 })
            dialog.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            return [dimmer, socket]
        }

        function test_dimmerAndSocketByTaps() {
            startRecording()
            var cells = recordDimmerAndSocket()
            var dimmer = cells[0], socket = cells[1]
            // The cells show what the scene sets and rock; neither carries a
            // remove button, and nothing reached the board.
            tryVerify(function() { return socket.marked })
            verify(dimmer.drawnLit && dimmer.lit)
            verify(socket.drawnLit)
            verify(dimmer.rocking && socket.rocking)
            compare(findNamed(dimmer, "sceneRemoveButton"), null)
            compare(findNamed(dimmer, "tileRemoveButton"), null)
            compare(findNamed(socket, "tileRemoveButton"), null)
            compare(SceneTestHooks.boardPackets().length, 0, SceneTestHooks.boardPackets().join("\n"))
            // The region dialog's tiles rock and carry the remove button.
            var regionTile = dimmer.parent.parent
            mouseClick(regionTile, regionTile.width / 2, 4)
            var region = null
            tryVerify(function() { region = page.regionDialog; return region !== null && region.opened }, 10000,
                      "the region dialog")
            var tile = named(named(region.contentItem, "regionCell_item_44"), "regionItemTile")
            verify(tile.showsRemoveButton)
            verify(findNamed(tile, "tileRemoveButton").visible)
            compare(findNamed(named(region.contentItem, "regionCell_item_41"), "regionItemTile").showsRemoveButton,
                    false)
            region.close()
            tryVerify(function() { return !region.visible && DialogHost.openDialogs.length === 0 })

            saveAs("Tea")
            tryVerify(function() { return SceneTestHooks.storedFile("/0:/Scenes/15") }, 20000,
                      SceneTestHooks.boardLog())
            tryVerify(function() { return !SceneTestHooks.recording(home) }, 20000)
            // Recording over: still tiles, showing the board's own state (off).
            page.pageModel.refresh()
            tryVerify(function() { return !dimmer.drawnLit && !socket.drawnLit }, 20000, SceneTestHooks.boardLog())
            verify(!dimmer.rocking && !socket.rocking)
            compare(SceneTestHooks.boardPackets().length, 0)

            var list = openList()
            var sceneTile = null
            tryVerify(function() { sceneTile = findChild(list.contentItem, "sceneTile_15"); return sceneTile !== null && sceneTile.visible },
                      20000, "the scene's tile")
            waitForItemPolished(findChild(list.contentItem, "sceneGrid"))
            var before = SceneTestHooks.snackbars().length
            mouseClick(sceneTile)
            // It says the run was sent, and the tiles follow the board's report.
            compare(SceneTestHooks.snackbars().slice(before),
                    ["Scenario executation|Scenario Tea executation request sent"])
            tryVerify(function() { return dimmer.drawnLit && socket.drawnLit }, 20000, SceneTestHooks.boardLog())
            verify(dimmer.lit)
            compare(SceneTestHooks.boardPackets().length, 0)
        }

        function test_refusedSaveKeepsTheRecording() {
            SceneTestHooks.tearDown()
            verify(SceneTestHooks.startBoard(true), SceneTestHooks.boardError())
            startRecording()
            var cells = recordDimmerAndSocket()
            saveAs("Tea")
            var notice = newest("noticeDialog")
            compare(notice.title, "Scene not saved")
            compare(notice.note, "The scene was not saved; recording goes on")
            verify(notice.note !== Loc.s.featureLater)
            // Still recording, with both steps, the cells still marked.
            verify(SceneTestHooks.recording(home))
            compare(SceneTestHooks.recordedPackets(home), 2)
            verify(cells[0].marked && cells[1].marked)
            verify(!SceneTestHooks.storedFile("/0:/Scenes/15"))
            notice.close()
            verify(named(page, "doneButton").visible)
        }

        function test_recordSaveFindAndRun() {
            var list = openList()
            mouseClick(findChild(list.contentItem, "sceneAddButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            verify(SceneTestHooks.recording(home))
            compare(SceneTestHooks.currentSceneId(home), "15")
            page = pageComponent.createObject(scene)
            verify(page)
            var hall = named(page, "itemView_item_41")
            verify(placement.settle(page, 10000), "still placing the page")

            mouseClick(hall)
            mouseClick(named(page, "itemView_item_42"))
            // A remote's cell opens its region; the remote's tile there its pad.
            mouseClick(named(page, "itemView_remote_3200001"))
            var region = null
            tryVerify(function() { region = page.regionDialog; return region !== null && region.opened }, 10000,
                      "the region dialog")
            var remoteTile = named(named(region.contentItem, "regionCell_remote_3200001"), "regionRemoteTile")
            verify(placement.settle(region.contentItem, 10000), "still placing the region")
            mouseClick(remoteTile)
            var pad = newest("irRemoteDialog")
            var power = findChild(pad.contentItem, "remoteKey_Power_0")
            verify(power)
            verify(placement.settle(pad.contentItem, 10000), "still placing the pad")
            mouseClick(power)
            mouseClick(power)
            pad.close()
            // Gone, not only closing: a closing dialog still takes the next press.
            tryVerify(function() { return !pad.visible && DialogHost.openDialogs.indexOf(pad) < 0 })
            // The remote's tile rocks and takes its keys out again; its cell
            // on the page does neither.
            tryVerify(function() { return remoteTile.inScene })
            compare(findNamed(page, "itemView_remote_3200001").marked, false)
            compare(findNamed(findNamed(page, "itemView_remote_3200001"), "remoteRemoveButton"), null)
            var takeOut = named(remoteTile, "remoteRemoveButton")
            verify(placement.settle(region.contentItem, 10000), "still placing the region")
            mouseClick(takeOut)
            tryVerify(function() { return !remoteTile.inScene })
            compare(SceneTestHooks.recordedPackets(home), 2)
            mouseClick(remoteTile)
            pad = newest("irRemoteDialog")
            power = findChild(pad.contentItem, "remoteKey_Power_0")
            verify(placement.settle(pad.contentItem, 10000), "still placing the pad")
            mouseClick(power)
            mouseClick(power)
            pad.close()
            region.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            // Two lights and two presses of the key, and nothing went out.
            compare(SceneTestHooks.recordedPackets(home), 4)
            compare(SceneTestHooks.boardPackets().length, 0, SceneTestHooks.boardPackets().join("\n"))
            compare(SceneTestHooks.lightState(41), 1)

            mouseClick(named(page, "doneButton"))
            var ask = newest("sceneNameDialog")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            var name = "Evening"
            for (var i = 0; i < name.length; ++i)
                keyClick(name[i])
            keyClick(Qt.Key_Return)
            // Stored on the board, then scene mode ends.
            tryVerify(function() { return SceneTestHooks.storedFile("/0:/Scenes/15") }, 20000,
                      SceneTestHooks.boardLog())
            tryVerify(function() { return !SceneTestHooks.recording(home) }, 20000)
            // The board tells the lights' own state again (they are off there).
            page.pageModel.refresh()
            tryVerify(function() { return SceneTestHooks.lightState(41) === 0 && SceneTestHooks.lightState(42) === 0 },
                      20000, SceneTestHooks.boardLog())
            compare(SceneTestHooks.boardPackets().length, 0)

            // The board's list holds it; a tap runs it there.
            list = openList()
            var tile = null
            tryVerify(function() { tile = findChild(list.contentItem, "sceneTile_15"); return tile !== null && tile.visible },
                      20000, "the scene's tile")
            compare(findChild(list.contentItem, "sceneName_15").text, "Evening")
            waitForItemPolished(findChild(list.contentItem, "sceneGrid"))
            mouseClick(tile)
            tryVerify(function() { return SceneTestHooks.remoteSends(3200101) === 2 }, 20000, SceneTestHooks.boardLog())
            tryVerify(function() { return SceneTestHooks.lightState(41) === 1 && SceneTestHooks.lightState(42) === 1 },
                      20000, SceneTestHooks.boardLog())
            verify(findNamed(page, "itemView_item_41").lit)
        }
    }
}
