import QtQuick
import QtTest
import Quorvel

// The scene list under real presses and keys: a tap runs the scene and the
// list stays, refresh asks the board again, a long press opens the edit
// dialog whose delete asks first, the add button starts a recording, and a
// wall panel with read-only scene access has no add button and a long press
// that does nothing. Escape closes.
Item {
    id: scene
    width: 600
    height: 960

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: listDialog; ScenarioDialog {} }

    TestCase {
        name: "SceneList"
        when: windowShown

        readonly property int home: 1

        function init() {
            Loc.setLanguage("en")
            verify(BuildingTestHooks.signInFixture(home))
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            SceneTestHooks.setPanel("")
            BuildingTestHooks.signOut()
        }

        function sentOf(name) {
            return BuildingTestHooks.sent().filter(function(s) { return s.indexOf(name + " ") === 0 })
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
        function tile(d, sceneId) {
            var t = null
            tryVerify(function() { t = findChild(d.contentItem, "sceneTile_" + sceneId); return t !== null && t.visible })
            waitForItemPolished(findChild(d.contentItem, "sceneGrid"))
            return t
        }

        function test_opensWithTheStoredListAndAsksAgain() {
            var d = openList()
            compare(d.scenes.rows.count, 2)
            compare(findChild(d.contentItem, "sceneName_1700000001").text, "Good night")
            compare(sentOf("COMM_BR_GET_SCENES").length, 1, BuildingTestHooks.sent().join("\n"))
            mouseClick(findChild(d.contentItem, "sceneRefreshButton"))
            mouseClick(findChild(d.contentItem, "sceneRefreshButton"))
            compare(sentOf("COMM_BR_GET_SCENES").length, 3)
        }

        function test_aTapRunsTheScene() {
            var d = openList()
            mouseClick(tile(d, "1700000002"))
            var runs = sentOf("COMM_BR_RUN_SCENE")
            compare(runs.length, 1)
            verify(runs[0].indexOf('"1700000002"') > 0, runs[0])
            verify(d.opened)
        }

        // A list that arrives in pages shows at the next redraw; rows that
        // stay keep their delegates.
        function test_theListFollowsTheStoredOne() {
            var d = openList()
            var kept = tile(d, "1700000001")
            verify(SceneTestHooks.setScenes(home, [{id: "1700000001", name: "Good night"},
                                                   {id: "42", name: "Evening"}, {id: "43", name: "Away"}]))
            d.scenes.redraw()
            compare(d.scenes.rows.count, 3)
            compare(tile(d, "1700000001"), kept)
            compare(findChild(d.contentItem, "sceneName_43").text, "Away")
            verify(SceneTestHooks.setScenes(home, []))
            d.scenes.redraw()
            compare(d.scenes.rows.count, 0)
            verify(findChild(d.contentItem, "sceneAddButton").visible)
        }

        function test_rights_data() {
            return [
                {tag: "ordinary", panel: "", edits: true},
                {tag: "panel enabled", panel: "Enable", edits: true},
                {tag: "panel read-only", panel: "ReadOnly", edits: false},
            ]
        }
        function test_rights(data) {
            verify(SceneTestHooks.setPanel(data.panel))
            var d = openList()
            compare(findChild(d.contentItem, "sceneAddButton").visible, data.edits)
            var t = tile(d, "1700000001")
            mousePress(t)
            if (data.edits) {
                var e = newest("scenarioEditDialog")
                compare(e.sceneId, "1700000001")
            } else {
                // Well past a long press.
                wait(1500)
                compare(DialogHost.openDialogs.length, 1)
            }
            mouseRelease(t)
            // A long press is no tap: nothing ran.
            compare(sentOf("COMM_BR_RUN_SCENE").length, 0)
        }

        function test_deleteAsksFirst_data() {
            return [
                {tag: "escape", button: "", deletes: 0},
                {tag: "no", button: "confirmationCancel", deletes: 0},
                {tag: "yes", button: "confirmationOk", deletes: 1},
            ]
        }
        function test_deleteAsksFirst(data) {
            var d = openList()
            var t = tile(d, "1700000002")
            mousePress(t)
            var e = newest("scenarioEditDialog")
            mouseRelease(t)
            mouseClick(findChild(e.contentItem, "sceneDeleteButton"))
            var q = newest("confirmationDialog")
            compare(q.text, "Are you sure to delete?")
            if (data.button)
                mouseClick(findChild(q.contentItem, data.button))
            else
                keyClick(Qt.Key_Escape)
            tryVerify(function() { return !q.visible })
            var deletes = sentOf("COMM_FTP_DELETE_FILES")
            compare(deletes.length, data.deletes)
            if (data.deletes)
                verify(deletes[0].indexOf('"1700000002"') > 0, deletes[0])
            // The list changes only with the board's next list.
            compare(d.scenes.rows.count, 2)
            verify(d.opened)
        }

        function test_escapeCloses() {
            var d = openList()
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_addStartsARecording() {
            var d = openList()
            mouseClick(findChild(d.contentItem, "sceneAddButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            verify(SceneTestHooks.recording(home))
            verify(SceneTestHooks.currentSceneId(home).length > 0)
            compare(SceneTestHooks.recordedPackets(home), 0)
        }
    }
}
