import QtQuick
import QtTest
import Quorvel

// The colour light and the tunable-white light on their tiles and in their
// dialogs, with real presses and drags: a tap sends the switching telegram,
// the ring sends one colour per light 250 ms (injected time) after the last
// move, the channel sliders send on release, the slots, count and mode; the
// tunable-white ring and temperature slider send on release. In English,
// Persian and Arabic.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: rgbTile
        x: 20
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }
    ItemMainView {
        id: whiteTile
        x: 160
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }
    Item { id: anchorItem; width: 10; height: 10 }

    TestCase {
        name: "ColourLights"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function init() {
            Loc.setLanguage("en")
            colourFixture.setUp()
            rgbTile.item = colourFixture.light(31)
            whiteTile.item = colourFixture.light(41)
        }

        function cleanup() {
            closeDialogs()
            rgbTile.item = null
            whiteTile.item = null
            colourFixture.tearDown()
            Loc.setLanguage("en")
        }

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function openDialog(tile) {
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        function openGroup(id) {
            verify(ItemObjects.showGroupDialog(8, id, anchorItem))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        // Drags on the ring from one hue to another through `steps` moves.
        function dragRing(ring, fromDegrees, toDegrees, steps) {
            var box = findChild(ring, "hueRingArea")
            var cx = box.width / 2, cy = box.height / 2
            var r = Math.min(box.width, box.height) / 2 - 30
            function at(deg) { return {x: cx + r * Math.cos(deg * Math.PI / 180), y: cy + r * Math.sin(deg * Math.PI / 180)} }
            var p = at(fromDegrees)
            mousePress(box, p.x, p.y)
            for (var i = 1; i <= steps; ++i) {
                p = at(fromDegrees + (toDegrees - fromDegrees) * i / steps)
                mouseMove(box, p.x, p.y)
            }
            mouseRelease(box, p.x, p.y)
        }

        function test_tapSendsTheWhiteOn() {
            mouseClick(rgbTile)
            compare(colourFixture.sent(),
                    ['{"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":1,"swt":1000,"cn":1}'])
            // The colour shows once the board reports the light on.
            verify(!findChild(rgbTile, "rgbColour").visible)
            colourFixture.report(31, '{"id":31,"st":1,"r":16,"g":32,"b":48}')
            verify(findChild(rgbTile, "rgbColour").visible)
            compare(String(findChild(rgbTile, "rgbColour").color), "#102030")

            mouseClick(whiteTile)
            compare(colourFixture.sent()[1], '{"id":41,"com":2,"st":1,"br":50,"temp":50}')
            compare(findChild(whiteTile, "zelLightPicture").name, "ZellightOff")
            colourFixture.report(41, '{"st":1,"br":31}')
            compare(findChild(whiteTile, "zelLightPicture").name, "ZelLightHalf")
        }

        function test_ringSettles_data() { return languages() }
        function test_ringSettles(data) {
            Loc.setLanguage(data.language)
            // Red at half lightness: the ring then gives full colours.
            colourFixture.report(31, '{"id":31,"r":255,"g":0,"b":0}')
            var d = openDialog(rgbTile)
            compare(d.objectName, "rgbDialog")
            // The dialog asks for the light's whole state.
            compare(colourFixture.sent(), ['{"id":31,"com":7}'])
            colourFixture.clearSent()
            var ring = findChild(d.contentItem, "rgbRing")
            verify(ring)
            dragRing(ring, 10, 100, 8)
            // Nothing before 250 ms have passed after the last move.
            compare(colourFixture.sent(), [])
            verify(colourFixture.armed(250) >= 8)
            colourFixture.runArmed(250)
            var sent = colourFixture.sent()
            compare(sent.length, 1)
            var p = JSON.parse(sent[0])
            compare(p.id, 31)
            compare(p.st, 1)
            compare(p.mode, 1)
            // Hue 100 at the ring's lightness: mostly green.
            verify(p.g > p.r && p.g > p.b)
            // The light keeps the colour at once: the tile shows it when on.
            colourFixture.report(31, '{"st":1}')
            compare(String(findChild(rgbTile, "rgbColour").color).toLowerCase(),
                    "#" + ("0" + p.r.toString(16)).slice(-2) + ("0" + p.g.toString(16)).slice(-2)
                        + ("0" + p.b.toString(16)).slice(-2))
        }

        function test_pendingColourOutlivesTheDialog() {
            var d = openDialog(rgbTile)
            colourFixture.clearSent()
            dragRing(findChild(d.contentItem, "rgbRing"), 200, 210, 2)
            closeDialogs()
            colourFixture.runArmed(250)
            compare(colourFixture.sent().length, 1)
        }

        function test_groupRingAndMend() {
            var d = openGroup(50)
            compare(d.objectName, "rgbDialog")
            // Each light is asked with its own id; the title is the master's.
            compare(colourFixture.sent(), ['{"id":31,"com":7}', '{"id":32,"com":7}', '{"id":33,"com":7}'])
            compare(d.title, "Porch colour")
            colourFixture.clearSent()
            dragRing(findChild(d.contentItem, "rgbRing"), 0, 5, 2)
            colourFixture.runArmed(250)
            var ids = colourFixture.sent().map(function(s) { return JSON.parse(s).id })
            compare(ids, [31, 32, 33])

            // The master (32) is off: on/off sends "st" 1 to all three, also
            // to a member that is already on.
            colourFixture.report(31, '{"st":1}')
            colourFixture.clearSent()
            mouseClick(findChild(d.contentItem, "rgbOnOffButton"))
            var sent = colourFixture.sent().map(function(s) { var p = JSON.parse(s); return p.id + ":" + p.st })
            compare(sent, ["31:1", "32:1", "33:1"])
            // Each light turns to the opposite of its own mode.
            colourFixture.report(33, '{"mode":2}')
            colourFixture.clearSent()
            mouseClick(findChild(d.contentItem, "rgbModeButton"))
            var modes = colourFixture.sent().map(function(s) { var p = JSON.parse(s); return p.id + ":" + p.mode })
            compare(modes, ["31:2", "32:2", "33:1"])
        }

        function test_recordingAsksNothing() {
            colourFixture.setRecording(true)
            var d = openDialog(rgbTile)
            compare(d.objectName, "rgbDialog")
            compare(colourFixture.sent(), [])
        }

        function test_greenSlider_data() { return languages() }
        function test_greenSlider(data) {
            Loc.setLanguage(data.language)
            colourFixture.report(32, '{"id":32,"r":16,"g":32,"b":48}')
            var d = openGroup(50)
            colourFixture.clearSent()
            mouseClick(findChild(d.contentItem, "rgbPickerModeButton"))
            var green
            tryVerify(function() { green = findChild(d.contentItem, "rgbChannel_green"); return green !== null })
            compare(green.value, 32)
            // Left to right in every language: 128 of 255 lies just past the middle.
            var x = green.leftPadding + green.handle.width / 2 + (green.availableWidth - green.handle.width) * 128 / 255
            mousePress(green, green.handle.x + green.handle.width / 2, green.height / 2)
            mouseMove(green, x, green.height / 2)
            compare(colourFixture.sent(), [])
            mouseRelease(green, x, green.height / 2)
            var sent = colourFixture.sent()
            compare(sent.length, 3)
            for (var i = 0; i < 3; ++i) {
                var p = JSON.parse(sent[i])
                compare(p.r, 16)
                compare(p.b, 48)
                compare(p.g, 128)
                compare(p.st, 1)
            }
        }

        function test_statusPage() {
            var d = openDialog(rgbTile)
            colourFixture.clearSent()
            // Only the status page: the building has no sensors and no keys.
            compare(d.pages.length, 1)
            var onOff = findChild(d.contentItem, "rgbOnOffButton")
            mouseClick(onOff)
            compare(JSON.parse(colourFixture.sent()[0]).st, 1)
            // The mode needs a count: with 0 a warning and nothing sent.
            colourFixture.report(31, '{"cn":0}')
            colourFixture.clearSent()
            verify(!findChild(d.contentItem, "rgbSlots").visible)
            mouseClick(findChild(d.contentItem, "rgbModeButton"))
            compare(colourFixture.sent(), [])
            compare(colourFixture.snackbars().length, 1)
            colourFixture.report(31, '{"cn":3}')
            verify(findChild(d.contentItem, "rgbSlots").visible)
            verify(findChild(d.contentItem, "rgbSlot_2"))
            verify(!findChild(d.contentItem, "rgbSlot_3"))
            mouseClick(findChild(d.contentItem, "rgbModeButton"))
            compare(JSON.parse(colourFixture.sent()[0]).mode, 2)
            // Slot 2 to pure blue through the channel dialog.
            colourFixture.clearSent()
            mouseClick(findChild(d.contentItem, "rgbSlot_2"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var picker = DialogHost.openDialogs[1]
            tryCompare(picker, "opened", true)
            picker.color = ControlRules.fromArgb(0xff0000ff)
            mouseClick(findChild(picker.contentItem, "colorPickerOk"))
            compare(colourFixture.sent(), ['{"id":31,"com":15,"index":2,"r":0,"g":0,"b":255,"cn":3}'])
            tryCompare(findChild(d.contentItem, "rgbSlot_2"), "color", Qt.rgba(0, 0, 1, 1))
        }

        function test_oversizedCount() {
            colourFixture.report(31, '{"cn":40,"colors":[{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3},{"r":1,"g":2,"b":3}]}')
            var d = openDialog(rgbTile)
            verify(findChild(d.contentItem, "rgbSlot_11"))
            verify(!findChild(d.contentItem, "rgbSlot_12"))
        }

        function test_sensorPages() {
            colourFixture.setUp(true)
            rgbTile.item = colourFixture.light(31)
            whiteTile.item = colourFixture.light(41)
            var d = openDialog(rgbTile)
            compare(d.pages.length, 3)
            closeDialogs()
            d = openDialog(whiteTile)
            compare(d.pages.length, 2)
        }

        function test_whiteRelease_data() { return languages() }
        function test_whiteRelease(data) {
            Loc.setLanguage(data.language)
            colourFixture.report(41, '{"st":0,"br":20,"temp":120}')
            var d = openDialog(whiteTile)
            compare(d.objectName, "zelLightDialog")
            compare(colourFixture.sent(), ['{"id":41,"com":7}'])
            colourFixture.clearSent()
            var ring = findChild(d.contentItem, "zelLightRing")
            var area = findChild(ring, "dimmerRingArea")
            // Press on the ring's band at its top (50 %), drag right along it.
            var cx = area.width / 2, cy = area.height / 2
            mousePress(area, cx, cy - ring.radius)
            mouseMove(area, cx + ring.radius * 0.7, cy - ring.radius * 0.7)
            compare(colourFixture.sent(), [])
            mouseRelease(area, cx + ring.radius * 0.7, cy - ring.radius * 0.7)
            var p = JSON.parse(colourFixture.sent()[0])
            compare(p.st, 1)
            compare(p.temp, 120)
            verify(p.br > 50 && p.br < 80, "br " + p.br)
            // The temperature: nothing while dragging, then one telegram with
            // the brightness last reported.
            colourFixture.clearSent()
            var t = findChild(d.contentItem, "zelLightTemperature")
            mousePress(t, t.handle.x + t.handle.width / 2, t.height / 2)
            mouseMove(t, t.leftPadding + 10, t.height / 2)
            compare(colourFixture.sent(), [])
            mouseRelease(t, t.leftPadding + 10, t.height / 2)
            p = JSON.parse(colourFixture.sent()[0])
            compare(p.br, 20)
            verify(p.temp < 60, "temp " + p.temp)
        }
    }

    // The same against the board emulator: telegrams over real UDP, the
    // board's report coming back to the tile.
    TestCase {
        name: "ColourLightsOnTheBoard"
        when: windowShown

        function closeAll() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function cleanup() {
            closeAll()
            rgbTile.item = null
            whiteTile.item = null
            colourFixture.tearDown()
        }

        function test_ringDragReachesTheBoard() {
            verify(colourFixture.startBoard(), colourFixture.boardError())
            rgbTile.item = colourFixture.light(31)
            // Red at half lightness, so that the ring gives full colours.
            colourFixture.report(31, '{"id":31,"r":255,"g":0,"b":0}')
            mousePress(rgbTile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(rgbTile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            var box = findChild(findChild(d.contentItem, "rgbRing"), "hueRingArea")
            var cx = box.width / 2, cy = box.height / 2, r = Math.min(box.width, box.height) / 2 - 30
            mousePress(box, cx + r, cy)
            mouseMove(box, cx, cy + r)
            mouseMove(box, cx - r, cy)
            mouseRelease(box, cx - r, cy)
            colourFixture.runArmed(250)
            // Hue 180 (cyan, give or take the pointer's whole pixels) reaches
            // the board, which reports the light on.
            tryVerify(function() {
                return colourFixture.sent().some(function(s) {
                    var p = JSON.parse(s)
                    return p.com === 2 && p.st === 1 && p.r === 0 && p.g > 240 && p.b > 240
                })
            }, 10000, colourFixture.boardLog())
            tryVerify(function() { return findChild(rgbTile, "rgbColour").visible }, 10000)
            closeAll()

            // The tunable-white light: a tap, and the board's report changes the picture.
            whiteTile.item = colourFixture.light(41)
            compare(findChild(whiteTile, "zelLightPicture").name, "ZellightOff")
            mouseClick(whiteTile)
            tryCompare(findChild(whiteTile, "zelLightPicture"), "name", "ZelLightHalf", 10000)
        }
    }
}
