import QtQuick
import QtTest
import Quorvel

// The fan and the amplifier switch on their tiles: a tap toggles (any state
// but 1 switches on), the fan turns while reported on and stops where it is;
// a long press opens the fan's dialog, whose key page shows even without
// keys; the amplifier has no dialog. The motion sensor's tile never changes.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView { id: fanTile; x: 20; y: 20; width: 120; height: 120; longPressSeconds: 0.3 }
    ItemMainView { id: ampTile; x: 160; y: 20; width: 120; height: 120; longPressSeconds: 0.3 }
    ItemThumbnailView { id: pirThumb; x: 300; y: 20; width: 64; height: 64 }

    TestCase {
        name: "FanAndAmplifier"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            verify(dialogsFixture.addItem("Fan", 40, 4, "Ceiling fan"))
            verify(dialogsFixture.addItem("AUDIO_POWER", 41, 5, "Amplifier"))
            verify(dialogsFixture.addItem("PIR_SENSOR", 30, 7, "Hall motion"))
            fanTile.item = dialogsFixture.light(40)
            ampTile.item = dialogsFixture.light(41)
            pirThumb.item = dialogsFixture.light(30)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function test_toggle_data() {
            return [{tag: "fan off", tile: "fan", id: 40, st: 0, sent: 1},
                    {tag: "fan on", tile: "fan", id: 40, st: 1, sent: 0},
                    {tag: "fan st 2", tile: "fan", id: 40, st: 2, sent: 1},
                    {tag: "amplifier off", tile: "amp", id: 41, st: 0, sent: 1},
                    {tag: "amplifier on", tile: "amp", id: 41, st: 1, sent: 0},
                    {tag: "amplifier st 2", tile: "amp", id: 41, st: 2, sent: 1}]
        }

        function test_toggle(data) {
            dialogsFixture.report(data.id, '{"st":' + data.st + '}')
            mouseClick(data.tile === "fan" ? fanTile : ampTile)
            compare(dialogsFixture.sent(), ['{"id":' + data.id + ',"com":2,"st":' + data.sent + '}'])
        }

        function test_fanTurns() {
            var view = findChild(fanTile, "fanView")
            verify(!view.turning)
            dialogsFixture.report(40, '{"st":1}')
            verify(view.turning)
            tryVerify(function() { return view.angle > 10 }, 3000)
            dialogsFixture.report(40, '{"st":0}')
            verify(!view.turning)
            var stopped = view.angle
            verify(stopped !== 0)
            dialogsFixture.report(40, '{"st":2}')
            verify(!view.turning)
            compare(view.angle, stopped)
        }

        function test_amplifierPictures() {
            var picture = findChild(ampTile, "audioPowerPicture")
            compare(picture.name, "AmplifireOff")
            dialogsFixture.report(41, '{"st":1}')
            compare(picture.name, "AmplifireOn")
            dialogsFixture.report(41, '{"reset":5}')
            compare(picture.name, "AmplifireOff")
            // A long press sends nothing and opens nothing.
            mousePress(ampTile)
            wait(600)
            mouseRelease(ampTile)
            compare(DialogHost.openDialogs.length, 0)
            compare(dialogsFixture.sent(), [])
        }

        function test_fanDialog() {
            mousePress(fanTile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(fanTile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            compare(d.objectName, "fanDialog")
            compare(dialogsFixture.sent(), ['{"id":40,"com":7}'])
            // Sensors, and the key page even without keys; no removal of a key.
            compare(d.pages.length, 2)
            verify(findChild(d.pages[0], "sensorDeleteButton").visible)
            verify(!findChild(d.pages[1], "keyDeleteButton").visible)
            mouseClick(findChild(d.contentItem, "fanDialogFan"))
            compare(dialogsFixture.sent()[1], '{"id":40,"com":2,"st":1}')
            // Choosing a sensor resets the fan's hold time.
            dialogsFixture.report(40, '{"sen":{"id":0,"st":1,"timeout":9000}}')
            mouseClick(findChild(d.pages[0], "sensorChoiceButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var picker = DialogHost.openDialogs[1]
            tryCompare(picker, "opened", true)
            mouseClick(findChild(picker.contentItem, "itemSelectorRow30"))
            tryCompare(dialogsFixture.sent(), "length", 3)
            compare(dialogsFixture.sent()[2], '{"id":40,"com":13,"sen":{"id":30,"st":1,"timeout":10000}}')
        }

        function test_sensorTileNeverChanges() {
            var picture = findChild(pirThumb, "panelPicture")
            compare(picture.name, "PirSensor")
            dialogsFixture.report(30, '{"st":1}')
            compare(picture.name, "PirSensor")
        }
    }
}
