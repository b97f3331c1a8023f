import QtQuick
import QtTest
import Quorvel

// Recording a scene on the building page under real presses: the add button
// of the scene list opens the page in scene mode (its bar titled with the
// scene's name, no quick-access bar), taps on two tiles are recorded instead
// of sent, and the done button asks for the name (Enter confirms) and hands
// the scene to the main board; until the board has it, scene mode stays.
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
        name: "SceneRecording"
        when: windowShown

        readonly property int home: 1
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
        function waitForPlaced(item) {
            verify(placement.settle(item, 10000), "still placing the children of " + item)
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

        function init() {
            Loc.setLanguage("en")
            verify(BuildingTestHooks.signInFixture(home))
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            page = null
            wait(0)
            BuildingTestHooks.signOut()
        }

        function startRecording() {
            // What the board last said of the light, kept while recording.
            verify(BuildingTestHooks.report(home, 101, 0))
            var d = DialogHost.show(listDialog, anchorItem, {buildingId: home})
            tryCompare(d, "opened", true)
            mouseClick(findChild(d.contentItem, "sceneAddButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            verify(SceneTestHooks.recording(home))
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            tryVerify(function() { return findNamed(page, "itemView_item_101") !== null })
            waitForPlaced(page)
        }

        function test_recordAndSave() {
            startRecording()
            verify(page.pageModel.scenarioMode)
            var title = findNamed(page, "pageTitle")
            verify(title.text.length > 0)
            // The bar says a scene is being recorded, and how it ends.
            compare(findNamed(page, "sceneRecordingHint").text, "Recording a scene: ✓ saves, × cancels")
            verify(findNamed(page, "sceneRecordingHint").visible)
            verify(findNamed(page, "doneButton") !== null)
            verify(!findNamed(page, "flowMenu") || !findNamed(page, "flowMenu").visible)
            // No state request while recording.
            compare(sentOf("COMM_BR_GET_ALL_ITEM_STATES").length, 0)

            var telegrams = sentOf("COMM_BR_SEND_TELEGRAM").length
            mouseClick(findNamed(page, "itemView_item_101"))
            mouseClick(findNamed(page, "itemView_item_129"))
            compare(sentOf("COMM_BR_SEND_TELEGRAM").length, telegrams)
            compare(SceneTestHooks.recordedPackets(home), 2)

            mouseClick(findNamed(page, "doneButton"))
            var ask = newest("sceneNameDialog")
            compare(ask.text, title.text)
            var given = []
            ask.result.connect(function(t) { given.push(t) })
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            var name = "Evening"
            for (var i = 0; i < name.length; ++i)
                keyClick(name[i])
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !ask.visible })
            compare(given.length, 1)
            compare(given[0].toLowerCase(), "evening")
            // The file goes to the main board; scene mode lasts until it is there.
            verify(BuildingTestHooks.sent().some(function(s) { return s.indexOf("COMM_FTP") === 0 }),
                   BuildingTestHooks.sent().join("\n"))
            verify(SceneTestHooks.recording(home))
            compare(SceneTestHooks.recordedPackets(home), 2)
        }

        // A recorded cell shows the state the scene sets and rocks, without a
        // remove button of its own (a thumbnail); the item's tile in the
        // region dialog carries it, and takes the step out: the cell shows
        // what it showed before the recording and stands still.
        function test_removeButtonTakesTheStepOut() {
            startRecording()
            function cell() { return findNamed(page, "itemView_item_101") }
            verify(!cell().marked)
            verify(!cell().lit)
            mouseClick(cell())
            tryVerify(function() { return cell().marked })
            verify(cell().lit)
            verify(cell().rocking)
            compare(findNamed(cell(), "sceneRemoveButton"), null)
            compare(findNamed(cell(), "tileRemoveButton"), null)
            var regionTile = cell().parent.parent
            mouseClick(regionTile, regionTile.width / 2, 4)
            var region = null
            tryVerify(function() { region = page.regionDialog; return region !== null && region.opened }, 10000,
                      "the region dialog")
            var tile = null
            tryVerify(function() {
                var c = findChild(region.contentItem, "regionCell_item_101")
                tile = c ? findChild(c, "regionItemTile") : null
                return tile !== null
            })
            verify(placement.settle(region.contentItem, 10000), "still placing the region")
            var remove = findChild(tile, "tileRemoveButton")
            verify(remove.visible)
            mouseClick(remove)
            tryVerify(function() { return !cell().marked })
            verify(!tile.showsRemoveButton)
            compare(SceneTestHooks.recordedPackets(home), 0)
            verify(!cell().lit)
            verify(!cell().rocking)
        }

        function test_closeLeavesSceneMode() {
            startRecording()
            mouseClick(findNamed(page, "itemView_item_101"))
            mouseClick(findNamed(page, "closeRecordingButton"))
            verify(!SceneTestHooks.recording(home))
            compare(SceneTestHooks.recordedPackets(home), 0)
        }
    }
}
