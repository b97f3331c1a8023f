import QtQuick
import QtTest
import Quorvel

// The hue-ring picker and the channel slider dialog with real mouse events, in
// English, Persian and Arabic: the ring's angles (right 0, below 90, left 180,
// above 270), one report per drag start and move, the lightness slider from
// dark at the left to light at the right in every language, and the dialog's
// channels and answers.
Item {
    id: scene
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component {
        id: pickerComponent
        CircleColorPicker { x: 40; y: 20; size: Qt.size(300, 300) }
    }

    // An owner declaring its handler, as the colour-light dialog does.
    Component {
        id: ownerComponent
        CircleColorPicker {
            property var seen: []
            x: 40
            y: 20
            size: Qt.size(300, 300)
            onChanged: function(value) { seen.push(ControlRules.argb(value).toString(16)) }
        }
    }

    Component { id: colorPickerDialog; ColorPickerDialog {} }

    TestCase {
        name: "ColorPickers"
        when: windowShown

        property var reports: []
        property var answers: []

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function init() {
            Loc.setLanguage("en")
            reports = []
            answers = []
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function hex(c) { return ControlRules.argb(c).toString(16) }

        function makePicker(props) {
            var p = createTemporaryObject(pickerComponent, scene, props || {})
            verify(p)
            p.changed.connect(function(c) { reports.push(hex(c)) })
            return p
        }

        // A point on the ring's centre line at an angle (degrees, clockwise from the right).
        function onRing(p, degrees) {
            var ring = findChild(p, "hueRing")
            var r = ControlRules.ringRadius(p.box, p.strokeWidth)
            var a = degrees * Math.PI / 180
            return {item: ring, x: ring.width / 2 + r * Math.cos(a), y: ring.height / 2 + r * Math.sin(a)}
        }

        function pressOn(pt) { mousePress(pt.item, pt.x, pt.y) }

        // ----- The ring -----

        function test_ringAngles_data() {
            var rows = []
            var langs = languages()
            var cases = [{deg: 0, hue: 0, argb: "ffff0000"}, {deg: 90, hue: 90, argb: "ff80ff00"},
                         {deg: 180, hue: 180, argb: "ff00ffff"}, {deg: 270, hue: 270, argb: "ff8000ff"}]
            for (var l = 0; l < langs.length; ++l)
                for (var c = 0; c < cases.length; ++c)
                    rows.push({tag: langs[l].tag + " " + cases[c].deg, language: langs[l].language,
                               deg: cases[c].deg, hue: cases[c].hue, argb: cases[c].argb})
            return rows
        }

        function test_ringAngles(data) {
            Loc.setLanguage(data.language)
            var p = makePicker({initialColor: ControlRules.fromArgb(0xff0000ff)})
            var pt = onRing(p, data.deg)
            mousePress(pt.item, pt.x, pt.y)
            mouseRelease(pt.item, pt.x, pt.y)
            verify(Math.abs(p.hue - data.hue) < 0.5, p.hue)
            // Blue starts at lightness 0.5: pure hues.
            compare(reports, [data.argb])
            // The thumb sits on the ring at the press, in its hue; the same place in every language.
            var thumb = findChild(p, "hueThumb")
            var centre = thumb.mapToItem(pt.item, thumb.width / 2, thumb.height / 2)
            verify(Math.abs(centre.x - pt.x) < 1 && Math.abs(centre.y - pt.y) < 1,
                   centre.x + "," + centre.y + " vs " + pt.x + "," + pt.y)
            compare(hex(findChild(thumb, "thumbFill").color), data.argb)
        }

        function test_oneReportPerStartAndMove() {
            var p = makePicker({initialColor: ControlRules.fromArgb(0xffff0000)})
            compare(reports.length, 0)          // nothing when shown
            var a = onRing(p, 0), b = onRing(p, 90), c = onRing(p, 180)
            mousePress(a.item, a.x, a.y)
            mouseMove(b.item, b.x, b.y)
            mouseMove(b.item, b.x, b.y)         // the same colour again still reports
            mouseMove(c.item, c.x, c.y)
            mouseRelease(c.item, c.x, c.y)
            compare(reports, ["ffff0000", "ff80ff00", "ff80ff00", "ff00ffff"])
        }

        function test_dragOutsideTheBoxKeepsTheAngle() {
            var p = makePicker()
            var ring = findChild(p, "hueRing")
            var a = onRing(p, 0)
            mousePress(a.item, a.x, a.y)
            // Far above the box, straight over the centre: 270.
            mouseMove(ring, ring.width / 2, -300)
            verify(Math.abs(p.hue - 270) < 0.01, p.hue)
            mouseMove(ring, -400, ring.height / 2)
            verify(Math.abs(p.hue - 180) < 0.01, p.hue)
            mouseRelease(ring, -400, ring.height / 2)
            var before = reports.length
            mouseMove(ring, ring.width / 2, -300)    // after the end nothing more
            compare(reports.length, before)
            compare(p.hue, 180)
        }

        function test_swatchAndOuterMarginDoNothing() {
            var p = makePicker({initialColor: ControlRules.fromArgb(0xff00ff00)})
            var swatch = findChild(p, "colorSwatch")
            mouseClick(swatch)
            var ring = findChild(p, "hueRing")
            mouseClick(ring, 4, 4)                    // the outer margin's corner, off the thumb
            compare(reports.length, 0)
            verify(Math.abs(p.hue - 120) < 0.01)
        }

        function test_thumbInTheMarginStartsADrag() {
            var p = makePicker({initialColor: ControlRules.fromArgb(0xffff0000)})
            var ring = findChild(p, "hueRing")
            // The thumb at hue 0 reaches into the 14-wide margin at the right.
            mousePress(ring, ring.width - 3, ring.height / 2 + 5)
            mouseRelease(ring, ring.width - 3, ring.height / 2 + 5)
            compare(reports.length, 1)
        }

        function test_ownerHandler() {
            var p = createTemporaryObject(ownerComponent, scene, {initialColor: ControlRules.fromArgb(0xff0000ff)})
            var pt = onRing(p, 180)
            mouseClick(pt.item, pt.x, pt.y)
            compare(p.seen, ["ff00ffff"])
        }

        // ----- The lightness slider -----

        function test_lightnessSlider_data() { return languages() }
        function test_lightnessSlider(data) {
            Loc.setLanguage(data.language)
            var p = makePicker({initialColor: ControlRules.fromArgb(0xffff0000)})
            var s = findChild(p, "lightnessSlider")
            var thumb = findChild(p, "lightnessThumb")
            // Half way at the start: the thumb in the middle.
            compare(thumb.x, 0.5 * (s.width - 26))
            mousePress(s, s.width / 2, s.height / 2)
            mouseMove(s, -50, s.height / 2)
            compare(reports[reports.length - 1], "ff000000")      // black past the left end
            compare(thumb.x, 0)
            mouseMove(s, s.width + 50, s.height / 2)
            compare(reports[reports.length - 1], "ffffffff")      // white past the right end
            compare(thumb.x, s.width - 26)
            mouseRelease(s, s.width + 50, s.height / 2)
            compare(reports.length, 3)
            // Dark stays at the left in every language.
            var track = findChild(p, "lightnessTrack")
            verify(track.mapToItem(null, 0, 0).x < track.mapToItem(null, track.width, 0).x)
            compare(hex(track.gradient.stops[0].color), "ff000000")
        }

        function test_greyStartsAtHueZeroWithFullSaturation() {
            var p = makePicker({initialColor: ControlRules.fromArgb(0xff808080)})
            compare(p.hue, 0)
            var s = findChild(p, "lightnessSlider")
            mouseClick(s, s.width / 2, s.height / 2)
            // Lightness 0.5 at hue 0 with saturation 1: red, not grey.
            compare(reports, ["ffff0000"])
        }

        function test_newInitialColourDoesNotMoveTheThumbs() {
            var p = makePicker({initialColor: ControlRules.fromArgb(0xff00ff00)})
            p.initialColor = ControlRules.fromArgb(0xff0000ff)
            verify(Math.abs(p.hue - 120) < 0.01)
            compare(p.lightness, 0.5)
            compare(reports.length, 0)
        }

        // ----- The channel slider dialog -----

        function openDialog(props) {
            var d = DialogHost.show(colorPickerDialog, anchorItem, props)
            verify(d)
            tryCompare(d, "opened", true)
            d.result.connect(function(c) { answers.push([hex(c), d.opened]) })
            return d
        }

        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null }, 3000, name)
            return c
        }

        function test_dialogBlackAtOnce() {
            var d = openDialog({color: ControlRules.fromArgb(0xff000000)})
            compare(d.width, 300)
            compare(d.height, 500)
            compare(child(d, "dialogTitle").text, Loc.s.selectDesiredColor)
            mouseClick(child(d, "colorPickerOk"))
            compare(answers, [["ff000000", false]])
        }

        function test_dialogChannels_data() { return languages() }
        function test_dialogChannels(data) {
            Loc.setLanguage(data.language)
            var start = ControlRules.fromArgb(0xff102030)
            var d = openDialog({color: start})
            var red = child(d, "channelSlider_red")
            var green = child(d, "channelSlider_green")
            var blue = child(d, "channelSlider_blue")
            compare([red.value, green.value, blue.value], [0x10, 0x20, 0x30])
            // Red, green, blue from the top.
            verify(red.mapToItem(null, 0, 0).y < green.mapToItem(null, 0, 0).y)
            verify(green.mapToItem(null, 0, 0).y < blue.mapToItem(null, 0, 0).y)
            // The sliders grow from the left in every language.
            verify(!red.mirrored)
            mouseDrag(red, red.handle.x + red.handle.width / 2, red.height / 2, red.width, 0)
            compare(red.value, 255)
            compare(hex(d.color), "ffff2030")          // the circle follows during the drag
            compare(hex(child(d, "colorPreview").color), "ffff2030")
            mousePress(blue, blue.handle.x + blue.handle.width / 2, blue.height / 2)
            mouseMove(blue, blue.leftPadding + 20, blue.height / 2)
            verify(blue.value < 0x30)
            compare(hex(d.color).slice(0, 6), "ffff20")   // every move is applied, not only at the end
            mouseMove(blue, -30, blue.height / 2)
            mouseRelease(blue, -30, blue.height / 2)
            compare(blue.value, 0)
            verify(blue.handle.mapToItem(null, 0, 0).x < red.handle.mapToItem(null, 0, 0).x)
            mouseClick(child(d, "colorPickerOk"))
            compare(answers, [["ffff2000", false]])
            // The caller's own colour is untouched.
            compare(hex(start), "ff102030")
        }

        function test_dialogHeaderFollowsTheLanguage_data() { return languages() }
        function test_dialogHeaderFollowsTheLanguage(data) {
            Loc.setLanguage(data.language)
            var d = openDialog({color: ControlRules.fromArgb(0xff102030)})
            var closeX = child(d, "dialogCloseButton").mapToItem(null, 0, 0).x
            var titleX = child(d, "dialogTitle").mapToItem(null, 0, 0).x
            compare(closeX > titleX, data.language !== "en")
        }

        function test_dialogKeepsAlpha() {
            var d = openDialog({color: ControlRules.fromArgb(0x80102030)})
            var green = child(d, "channelSlider_green")
            mouseDrag(green, green.handle.x + green.handle.width / 2, green.height / 2, green.width, 0)
            mouseClick(child(d, "colorPickerOk"))
            compare(answers, [["8010ff30", false]])
        }

        function test_dialogCloseButtonAnswersNothing() {
            var d = openDialog({color: ControlRules.fromArgb(0xff102030)})
            var red = child(d, "channelSlider_red")
            mouseDrag(red, red.handle.x + red.handle.width / 2, red.height / 2, red.width, 0)
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(answers.length, 0)
        }
    }
}
