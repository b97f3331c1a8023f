import QtQuick
import QtTest
import Quorvel

// The switched light on its tile: a tap sends the switching telegram and the
// lamp changes only when the board reports; a long press asks for the state
// and opens the light's dialog; the scene-recording marks rock the tile and
// remove the recorded step, at the physical right in every language.
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }
    ItemMainView {
        id: other
        x: 160
        y: 20
        width: 120
        height: 120
    }
    ItemThumbnailView {
        id: thumb
        x: 300
        y: 20
        width: 64
        height: 64
    }

    TestCase {
        name: "SwlTile"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            tile.item = dialogsFixture.light(12)
            other.item = dialogsFixture.light(13)
            thumb.item = tile.item
        }

        function cleanup() {
            closeDialogs()
            dialogsFixture.setRecording(false)
        }

        function lampOf(view) { return findChild(view, "swlLamp") }

        function test_tapSendsAndTheReportSwitches() {
            compare(lampOf(tile).name, "LampOff")
            mouseClick(tile)
            compare(dialogsFixture.sent(), ['{"id":12,"com":2,"st":1}'])
            // Sending changes nothing: the tile waits for the board.
            compare(lampOf(tile).name, "LampOff")
            dialogsFixture.report(12, '{"id":12,"st":1}')
            compare(lampOf(tile).name, "LampOn")
            compare(lampOf(thumb).name, "LampOn")
            compare(lampOf(other).name, "LampOff")
            mouseClick(tile)
            compare(dialogsFixture.sent()[1], '{"id":12,"com":2,"st":0}')
            compare(DialogHost.openDialogs.length, 0)
        }

        // The light's own content (the lamp) leaves room for its name, which
        // shows under it as on every tile, in every language.
        function test_nameShowsUnderTheLamp_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_nameShowsUnderTheLamp(data) {
            Loc.setLanguage(data.language)
            var name = findChild(tile, "tileName")
            verify(name)
            verify(name.visible)
            compare(name.text, "Hall light")
            verify(name.width > 0 && name.height > 0)
            compare(findChild(other, "tileName").text, other.item.name)
            // Under the lamp, within the tile.
            var lamp = lampOf(tile)
            var lampBottom = lamp.mapToItem(tile, 0, lamp.height).y
            var nameTop = name.mapToItem(tile, 0, 0).y
            verify(lampBottom <= nameTop + 1e-6, lampBottom + " " + nameTop)
            verify(nameTop + name.height <= tile.height)
            // The thumbnail is only the picture: its frame names the item.
            compare(findChild(thumb, "tileName"), null)
            Loc.setLanguage("en")
        }

        function test_longPressOpensTheDialog() {
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            // The whole state and the schedules are asked for; nothing is switched.
            compare(dialogsFixture.sent(), ['{"id":12,"com":7}', '{"id":12,"com":29}'])
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "swlDialog")
            compare(d.title, "Hall light")
            tryCompare(d, "opened", true)

            var lamp = findChild(d.contentItem, "swlDialogLamp")
            verify(lamp)
            mouseClick(lamp)
            compare(dialogsFixture.sent()[2], '{"id":12,"com":2,"st":1}')
            compare(findChild(lamp, "swlLamp").name, "LampOff")
            dialogsFixture.report(12, '{"st":1}')
            compare(findChild(lamp, "swlLamp").name, "LampOn")
            compare(lampOf(tile).name, "LampOn")

            mouseClick(findChild(d.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_recordingMarks() {
            var remove = findChild(tile, "tileRemoveButton")
            verify(!remove.visible)
            // Recorded packets do not mark anything while no scene is recorded.
            dialogsFixture.setRecording(false, '[{"id":12,"com":2,"st":1}]')
            verify(!tile.showsRemoveButton)

            dialogsFixture.setRecording(true, '[{"id":12,"com":2,"st":1}]')
            verify(remove.visible)
            verify(!findChild(other, "tileRemoveButton").visible)
            var turning = findChild(tile, "tileRotation")
            tryVerify(function() { return turning.rotation !== 0 }, 3000)
            tryVerify(function() { return findChild(thumb, "tileRotation").rotation !== 0 }, 3000)
            compare(findChild(other, "tileRotation").rotation, 0)
            // At most 0.09 rad one way and 0.12 rad the other.
            verify(Math.abs(turning.rotation) <= 0.12 * 180 / Math.PI + 1e-6)

            mouseClick(remove)
            compare(dialogsFixture.scenePackets(), "[]")
            verify(!remove.visible)
            compare(turning.rotation, 0)
            compare(findChild(thumb, "tileRotation").rotation, 0)
        }

        function test_marksStayAtThePhysicalRight_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_marksStayAtThePhysicalRight(data) {
            Loc.setLanguage(data.language)
            dialogsFixture.setRecording(true, '[{"id":12,"com":2,"st":1}]')
            var remove = findChild(tile, "tileRemoveButton")
            verify(remove.visible)
            var p = remove.mapToItem(tile, 0, 0)
            compare(p.x + remove.width, tile.width)
            compare(p.y, 0)
            // The button works mirrored too.
            mouseClick(remove)
            compare(dialogsFixture.scenePackets(), "[]")
            Loc.setLanguage("en")
        }

        function test_recordingEndsStopsRocking() {
            dialogsFixture.setRecording(true, '[{"id":12,"com":2,"st":1}]')
            tryVerify(function() { return findChild(tile, "tileRotation").rotation !== 0 }, 3000)
            dialogsFixture.setRecording(false)
            compare(findChild(tile, "tileRotation").rotation, 0)
            verify(!findChild(tile, "tileRemoveButton").visible)
        }
    }
}
