import QtQuick
import QtTest
import Quorvel

// The multimeter and the lux meter on their tiles: the gauge and its label,
// a scale of 0 that leaves the needle at the start, a tap asking for the
// state, the configuration only for administrators after the first report
// (its buttons send and show at once, its number fields filter what is typed
// and send on their confirm button), and the lux pointer and calibration
// (for administrators only: anyone else is told who may), in every language.
Item {
    id: scene
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: meterTile
        x: 20
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }
    ItemThumbnailView {
        id: meterThumb
        x: 160
        y: 20
        width: 64
        height: 64
    }
    ItemMainView {
        id: luxTile
        x: 260
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }

    TestCase {
        name: "MeterTiles"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            metersFixture.setUp(true)
            meterTile.item = metersFixture.item(40)
            meterThumb.item = meterTile.item
            luxTile.item = metersFixture.item(42)
        }
        function cleanup() {
            closeDialogs()
            Loc.setLanguage("en")
        }
        function longPress(tile) {
            mousePress(tile)
            wait(450)
            mouseRelease(tile)
        }

        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_gaugeAndLabel_data() { return languages_data() }
        function test_gaugeAndLabel(data) {
            Loc.setLanguage(data.language)
            metersFixture.report(40, '{"val":12.345,"type":0,"ac":1,"max_display":50}')
            var dial = findChild(meterTile, "gaugeDial")
            compare(dial.label, "12.35 A ~")
            verify(dial.labelValuePixelSize > 0)
            verify(Math.abs(dial.needleAngle - (150 + 240 * 12.345 / 50)) < 1e-6)
            compare(dial.labelText(2), "25")
            compare(dial.labelText(1), "12.5")
            // The thumbnail shows no label and no scale numbers.
            var thumbDial = findChild(meterThumb, "gaugeDial")
            verify(thumbDial.thumbnail)
            compare(thumbDial.labelValuePixelSize, 0)
            compare(thumbDial.labelBox().width, 0)
            compare(thumbDial.labelText(0), "")
            compare(thumbDial.labelRect(0).width, 0)
            // A scale of 0 keeps the needle at the start, a number.
            metersFixture.report(40, '{"max_display":0}')
            compare(dial.needleAngle, 150)
            compare(dial.labelText(4), "0")
            // Above the scale: at its end.
            metersFixture.report(40, '{"max_display":10,"type":1,"ac":0}')
            compare(dial.needleAngle, 390)
            compare(dial.label, "12.35 V --")
        }

        // The scale's numbers are of a readable size and lie wholly inside
        // the ticks, clear of the axis and the band.
        function test_scaleNumbersClearOfTheArc() {
            metersFixture.report(40, '{"val":80,"type":0,"ac":1,"max_display":100}')
            var gauge = findChild(meterTile, "multiMeterView")
            var dial = findChild(meterTile, "gaugeDial")
            verify(gauge.radius > 0)
            compare(dial.radius, gauge.radius)
            verify(dial.labelPixelSize >= 10, "the scale's numbers are " + dial.labelPixelSize + " px")
            for (var i = 0; i < 5; ++i) {
                var box = dial.labelRect(i)
                verify(box.width > 0 && box.height > 0, "number " + i + " has no box")
                var corners = [[box.x, box.y], [box.x + box.width, box.y], [box.x, box.y + box.height],
                               [box.x + box.width, box.y + box.height]]
                for (var k = 0; k < corners.length; ++k) {
                    var p = dial.mapToItem(gauge, corners[k][0], corners[k][1])
                    var d = Math.sqrt(Math.pow(p.x - gauge.cx, 2) + Math.pow(p.y - gauge.cy, 2))
                    verify(d < gauge.tickInner, "number " + i + " reaches " + d.toFixed(1)
                           + " of the centre, the ticks start at " + gauge.tickInner.toFixed(1))
                }
            }
            compare(dial.labelText(4), "100")
        }

        // The level sits under the dial, not on its ring.
        function test_luxLevelBelowTheDial() {
            metersFixture.report(42, '{"lux":0}')
            var face = findChild(luxTile, "luxMeterFace")
            compare(face.labelText, "0%")
            verify(face.labelPixelSize > 0)
            var dial = face.dialRect()
            var dialBottom = face.mapToItem(luxTile, 0, dial.y + dial.height).y
            var textTop = face.mapToItem(luxTile, 0, face.labelTextRect().y).y
            verify(textTop >= dialBottom - 1, "the text starts at " + textTop + ", the dial ends at " + dialBottom)
            verify(dial.width > 0 && dial.height > 0)
        }

        function test_tapAsksTheState() {
            mouseClick(meterTile)
            compare(metersFixture.sent(), ['{"id":40,"com":7}'])
            compare(DialogHost.openDialogs.length, 0)
        }

        function test_configurationOnlyAfterAReport() {
            longPress(meterTile)
            compare(DialogHost.openDialogs.length, 0)
            metersFixture.setAdmin(false)
            metersFixture.report(40, '{"val":5}')
            longPress(meterTile)
            compare(DialogHost.openDialogs.length, 0)
        }

        function test_configuration_data() { return languages_data() }
        function test_configuration(data) {
            Loc.setLanguage(data.language)
            metersFixture.report(40, '{"val":5,"type":0,"ac":0,"range":1,"max":100,"max_display":100}')
            longPress(meterTile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "multiMeterDialog")
            tryCompare(d, "opened", true)
            metersFixture.clearSent()

            // "Voltage": sent with the rest from the meter, shown at once.
            var voltage = findChild(d.contentItem, "unitButton1")
            mouseClick(voltage)
            compare(metersFixture.sent(),
                    ['{"id":40,"com":1,"type":1,"ac":0,"range":1.0,"max":100.0,"max_display":100.0}'])
            verify(voltage.checked)
            verify(!findChild(d.contentItem, "unitButton0").checked)
            compare(findChild(meterTile, "gaugeDial").label, "5.00 V --")

            // The output field: "1,5" reads 1.5, the confirm button shows.
            var output = findChild(d.contentItem, "outputField")
            compare(output.text, "100.0")
            verify(!findChild(d.contentItem, "ratioConfirm").visible)
            mouseClick(output)
            output.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_Comma)
            keyClick(Qt.Key_5)
            compare(output.text, "1.5")
            var confirm = findChild(d.contentItem, "ratioConfirm")
            verify(confirm.visible)
            mouseClick(confirm)
            compare(metersFixture.sent()[1],
                    '{"id":40,"com":1,"type":1,"ac":0,"range":1.0,"max":1.5,"max_display":100.0}')
            verify(!confirm.visible)

            // The display field keeps two decimals at most.
            var display = findChild(d.contentItem, "displayField")
            mouseClick(display)
            display.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Period)
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_5)
            compare(display.text, "12.34")
            mouseClick(findChild(d.contentItem, "displayConfirm"))
            compare(metersFixture.sent()[2],
                    '{"id":40,"com":1,"type":1,"ac":0,"range":1.0,"max":1.5,"max_display":12.34}')
            compare(display.text, "12.34")
        }

        function test_luxPointerAndCalibration_data() { return languages_data() }
        function test_luxPointerAndCalibration(data) {
            Loc.setLanguage(data.language)
            metersFixture.report(42, '{"lux":42,"offset":3}')
            var face = findChild(luxTile, "luxMeterFace")
            verify(Math.abs(face.pointerAngle - 113.4) < 1e-9)
            compare(face.labelText, "42%")
            // A real value changes nothing.
            metersFixture.report(42, '{"lux":42.5}')
            compare(face.labelText, "42%")

            longPress(luxTile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "luxMeterDialog")
            tryCompare(d, "opened", true)
            compare(d.value, 3)
            compare(d.min, -20)
            mouseClick(findChild(d.contentItem, "sliderPickerOk"))
            compare(metersFixture.sent(), ['{"id":42,"com":1,"offset":3}'])
        }
    
        function test_luxCalibrationForAdministratorsOnly_data() { return languages_data() }
        function test_luxCalibrationForAdministratorsOnly(data) {
            Loc.setLanguage(data.language)
            metersFixture.setAdmin(false)
            metersFixture.setMember(1)
            metersFixture.report(42, '{"lux":42,"offset":3}')
            longPress(luxTile)
            tryVerify(function() { return metersFixture.snackbars().length === 1 }, 5000)
            compare(DialogHost.openDialogs.length, 0)
            compare(metersFixture.snackbars(), [Loc.s.meterWarning + "|" + Loc.s.luxCalibrationAdminsOnly])
            compare(metersFixture.sent(), [])
        }
    }
}
