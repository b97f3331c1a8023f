import QtQuick
import QtTest
import Quorvel

// The climate dialogs with real input, in every language: the thermostat's
// tile and values, calibration slider, other-thermostat picker and the history
// chart's rows (the chart itself draws in tst_thermostat_chart); the controller's
// tolerance row in the reading direction, its set points' unit and wheels (a
// minimum never sent above the maximum); the cooler's rows; the touch-key panel's tile pictures, captions, scene picker,
// colour rows and region save.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    // Lays a text out as a line would, to ask where its characters land.
    TextInput {
        id: lineProbe
        x: 20
        y: 700
        width: 600
        readOnly: true
    }

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    TestCase {
        name: "ClimateDialogs"
        when: windowShown

        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            climateFixture.setUp(true, 40)
        }
        function cleanup() {
            closeDialogs()
            tile.item = null
            Loc.setLanguage("en")
        }
        function openDialog(id, name) {
            tile.item = climateFixture.item(id)
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, name)
            tryCompare(d, "opened", true)
            return d
        }
        function newest() { return DialogHost.openDialogs[DialogHost.openDialogs.length - 1] }
        function dragSlider(slider, dx) {
            var h = slider.handle
            var c = h.mapToItem(slider, h.width / 2, h.height / 2)
            mousePress(slider, c.x, c.y)
            for (var i = 1; i <= 6; ++i)
                mouseMove(slider, c.x + dx * i / 6, c.y)
            mouseRelease(slider, c.x + dx, c.y)
        }

        // ----- Thermostat -----

        function test_thermostat_data() { return languages_data() }
        function test_thermostat(data) {
            Loc.setLanguage(data.language)
            climateFixture.report(60, '{"temp":23.46,"hum":45.2,"valid":true,"tempCal":0,"humCal":0}')
            var d = openDialog(60, "thermostatDialog")
            compare(climateFixture.sent(), ['{"id":60,"com":7}'])
            compare(findChild(d.contentItem, "thermostatValueTemp").text, "23.5")
            compare(findChild(d.contentItem, "thermostatValueHum").text, "45.2")
            verify(!findChild(d, "thermostatInvalid").visible)
            climateFixture.report(60, '{"valid":false}')
            verify(findChild(d, "thermostatInvalid").visible)

            // The chart keeps rows 1, 3 and 5 of the log, labelled in the Solar Hijri calendar.
            compare(d.rows.count, 3)
            compare(d.rows.value(0, "label"), "1402/7/5 9:3:0")
            compare(d.rows.value(1, "temp"), 21.6)
            compare(d.rows.value(2, "hum"), 55)
            verify(modelTester.watch(d.rows))
            var empty = findChild(d.contentItem, "thermostatChartEmpty")
            verify(!empty.visible)
            var chart = findChild(d.contentItem, "thermostatChart")
            verify(chart)
            compare(chart.temperatureLine.count, 3)
            compare(chart.humidityLine.count, 3)
            verify(findChild(d.contentItem, "thermostatChartToggles").visible)

            // Calibration: open the panel, drag the temperature slider for real, release.
            climateFixture.clearSent()
            var settings = findChild(d, "thermostatSettings")
            verify(settings.visible)
            mouseClick(settings)
            var panel = findChild(d.contentItem, "thermostatCalibration")
            var cards = findChild(d.contentItem, "thermostatCalibrationCards")
            tryVerify(function() { return panel.height > 0 && panel.height === cards.implicitHeight }, 3000)
            var slider = findChild(d.contentItem, "thermostatCalSlider_temp")
            verify(slider.visible && slider.width > 0)
            waitForItemPolished(slider)
            dragSlider(slider, -slider.width / 4)
            var sent = climateFixture.sent()
            compare(sent.length, 1)
            var cal = JSON.parse(sent[0])
            compare(cal.com, 1)
            compare(cal.humCal, null)
            verify(cal.tempCal < 0 && cal.tempCal >= -5)
            // The offset shows the board's report, not the slider, once reported.
            climateFixture.report(60, '{"tempCal":' + cal.tempCal + '}')
            compare(findChild(d.contentItem, "thermostatCalValue_temp").text.indexOf(String(cal.tempCal)), 0)

            // Another thermostat: the picker lists both; the chart shows the other's (empty) history.
            var others = findChild(d, "thermostatOthers")
            verify(others.visible)
            mouseClick(others)
            tryVerify(function() { return newest().objectName === "pickerDialog" })
            var picker = newest()
            tryCompare(picker, "opened", true)
            var row = findChild(picker.contentItem, "pickerRow1")
            compare(row.text, "Cellar thermostat")
            // A thermostat renamed while the picker is open: its row says so.
            verify(modelTester.watch(picker.model))
            climateFixture.rename(61, "Wine cellar")
            compare(findChild(picker.contentItem, "pickerRow1"), row)
            compare(row.text, "Wine cellar")
            compare(modelTester.resets(picker.model), 0)
            waitForItemPolished(row)
            mouseClick(row)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(d.item.itemId, 61)
            compare(d.rows.count, 0)
            compare(modelTester.resets(d.rows), 0)
            // An empty history says so, in the dialog's language.
            verify(empty.visible)
            compare(empty.text, ({en: "No data", fa: "داده‌ای ثبت نشده است", ar: "لا توجد بيانات"})[data.language])
            verify(!findChild(d.contentItem, "thermostatChartToggles").visible)
            compare(findChild(d.contentItem, "thermostatValueTemp").text, "0.0")
        }

        // The tile: the temperature's row over the humidity's, the picture
        // on the reading side and the value to one decimal beside it.
        function test_thermostatTile_data() { return languages_data() }
        function test_thermostatTile(data) {
            Loc.setLanguage(data.language)
            climateFixture.report(60, '{"temp":-0.0,"hum":45.2,"valid":true,"tempCal":0,"humCal":0}')
            tile.item = climateFixture.item(60)
            var face = findChild(tile, "thermostatFace")
            verify(face && face.visible)
            tryCompare(face, "pictures", ["Temperature", "Humidity"])
            verify(face.hasTemp && face.hasHumidity)
            compare(face.tempText, "0.0")
            compare(face.humText, "45.2")
            verify(face.tempPixelSize > 0 && face.humPixelSize > 0)
            compare(face.rowHeight, face.height / 2)
            compare(face.humY, face.height / 2)
            // The values beside the pictures, in the reading direction.
            if (Loc.isRtl)
                verify(face.textX + face.textWidth <= face.width / 2 + face.width / 3, "value before the picture")
            else
                verify(face.textX >= face.width / 4, "value after the picture")
            climateFixture.report(60, '{"temp":23.46}')
            compare(face.tempText, "23.5")
            waitForRendering(face)
            verify(climateFixture.colourPixels(face, Theme.textColor) > 0)

            // A sensor of the temperature alone: one row over the whole tile.
            tile.item = climateFixture.item(61)
            face = findChild(tile, "thermostatFace")
            tryCompare(face, "pictures", ["Temperature"])
            verify(face.hasTemp && !face.hasHumidity)
            compare(face.rowHeight, face.height)
        }

        function test_thermostatWithoutRights() {
            climateFixture.setAdmin(false)
            var d = openDialog(61, "thermostatDialog")
            verify(!findChild(d, "thermostatSettings").visible)
            verify(!findChild(d.contentItem, "thermostatCalibration").visible)
        }

        // ----- Thermostatic controller -----

        function test_controller_data() { return languages_data() }
        function test_controller(data) {
            Loc.setLanguage(data.language)
            climateFixture.report(62, '{"isEnable":1,"st":1,"env":28,"minValue":22.5,"maxValue":27.3,"tolerance":0.5}')
            var d = openDialog(62, "thControlDialog")
            compare(climateFixture.sent(), ['{"id":62,"com":7}'])
            climateFixture.clearSent()
            verify(findChild(d.contentItem, "thControlToleranceCard").visible)
            tryVerify(function() { return !findChild(d.contentItem, "thControlOutputCard").visible })
            compare(findChild(d.contentItem, "thControlToleranceText").text, "0.25±")

            // The tolerance row follows the reading direction: its name at
            // the start, the slider growing toward the value at the end.
            var slider = findChild(d.contentItem, "thControlToleranceSlider")
            fuzzyCompare(slider.value, 0.5, 0.001)
            waitForItemPolished(slider)
            compare(slider.mirrored, Loc.isRtl)
            function centre(item) { return item.mapToItem(null, item.width / 2, 0).x }
            var name = findChild(d.contentItem, "thControlLimitText")
            var value = findChild(d.contentItem, "thControlToleranceText")
            verify((centre(name) < centre(slider)) === !Loc.isRtl)
            verify((centre(slider) < centre(value)) === !Loc.isRtl)
            dragSlider(slider, (Loc.isRtl ? -1 : 1) * slider.width / 4)
            var sent = climateFixture.sent()
            compare(sent.length, 1)
            var t = JSON.parse(sent[0])
            verify(t.tolerance > 0.5 && t.tolerance <= 5)
            compare(t.minValue, 22.5)
            compare(t.maxValue, 27.3)

            // The set point's unit reads "°C" in every language: laid out as
            // its line, the degree sign stands left of the C.
            var minimum = findChild(d.contentItem, "thControlMinimum")
            lineProbe.font = minimum.font
            lineProbe.text = minimum.text
            var degree = lineProbe.text.indexOf("°")
            verify(degree > 0)
            compare(lineProbe.text.charAt(degree + 1), "C")
            verify(lineProbe.positionToRectangle(degree).x < lineProbe.positionToRectangle(degree + 1).x,
                   lineProbe.text)

            // The minimum's wheels turned to 27 and 9 give 27.9: sent held at the maximum, 27.3.
            climateFixture.clearSent()
            mouseClick(findChild(d.contentItem, "thControlMinimum"))
            tryVerify(function() { return newest().objectName === "thPickerDialog" })
            var picker = newest()
            tryCompare(picker, "opened", true)
            compare(picker.low, -20)
            compare(picker.high, 27)
            var whole = findChild(picker.contentItem, "thWholeWheel")
            var digit = findChild(picker.contentItem, "thDigitWheel")
            tryCompare(whole, "ready", true)
            tryCompare(digit, "ready", true)
            compare(whole.value, 22)
            compare(digit.value, 5)
            mouseDrag(whole, whole.width / 2, whole.height / 2 + 60, 0, -50 * 8)
            tryVerify(function() { return whole.value === 27 && !whole.moving }, 5000)
            mouseDrag(digit, digit.width / 2, digit.height / 2 + 60, 0, -50 * 6)
            tryVerify(function() { return digit.value === 9 && !digit.moving }, 5000)
            compare(picker.value, 27.9)
            mouseClick(findChild(picker.contentItem, "thPickerOk"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(climateFixture.sent(),
                    ['{"id":62,"com":1,"st":1,"isEnable":1,"minValue":27.3,"maxValue":27.3,"tolerance":0.5}'])

            // Automatic control off: the output card instead of the tolerance.
            climateFixture.clearSent()
            mouseClick(findChild(d.contentItem, "thControlAutoSwitch"))
            compare(JSON.parse(climateFixture.sent()[0]).isEnable, 0)
            climateFixture.report(62, '{"isEnable":0}')
            tryVerify(function() { return findChild(d.contentItem, "thControlOutputCard").visible })
            tryVerify(function() { return !findChild(d.contentItem, "thControlToleranceCard").visible })
        }

        // The controller's tile: the quantity over the fan in the first
        // quarter in every language, the fan turning from a report of 1 until
        // one of 0, and the value with its unit in its status colour.
        function test_controllerTile_data() {
            return [{tag: "temperature en", language: "en", id: 62, quantity: "Temperature", text: "28.0°"},
                    {tag: "temperature fa", language: "fa", id: 62, quantity: "Temperature", text: "28.0°"},
                    {tag: "humidity ar", language: "ar", id: 63, quantity: "Humidity", text: "28.0%"}]
        }
        function test_controllerTile(data) {
            Loc.setLanguage(data.language)
            climateFixture.report(data.id, '{"isEnable":1,"st":0,"env":28}')
            tile.item = climateFixture.item(data.id)
            var face = findChild(tile, "thControlFace")
            verify(face && face.visible)
            tryCompare(face, "ready", true)
            compare(face.quantity, data.quantity)
            compare(face.valueText, data.text)
            verify(face.valuePixelSize > 0)
            verify(Qt.colorEqual(face.valueColor, Theme.toneText(tile.item.state.tone)))
            verify(face.quantityRect().x + face.quantityRect().width <= face.width / 4, "picture in the first quarter")
            compare(face.fanRect().y, face.quantityRect().y + face.height / 2)
            compare(face.valueRect().x, face.width / 4)
            verify(!face.turning)

            climateFixture.report(data.id, '{"st":1}')
            verify(face.turning)
            tryVerify(function() { return face.fanAngle > 0 })
            // Another value leaves it turning; 0 stops it where it is.
            climateFixture.report(data.id, '{"st":2}')
            verify(face.turning)
            climateFixture.report(data.id, '{"st":0}')
            verify(!face.turning)
            waitForRendering(face)
            verify(climateFixture.colourPixels(face, Theme.textColor) > 0)
        }

        function test_humidityController() {
            climateFixture.report(63, '{"isEnable":1,"tolerance":0.5,"env":61,"maxValue":60,"st":0}')
            var d = openDialog(63, "thControlDialog")
            // Tolerance 0.5 stands at the slider's lowest step while the text shows 0.25.
            fuzzyCompare(findChild(d.contentItem, "thControlToleranceSlider").value, 1, 0.001)
            compare(findChild(d.contentItem, "thControlToleranceText").text, "0.25±")
            verify(findChild(d.contentItem, "thControlSingle").visible)
            verify(!findChild(d.contentItem, "thControlMinimum").visible)
            var face = findChild(d.contentItem, "thControlFace")
            compare(face.valueText, "61.0%")
            verify(Qt.colorEqual(face.valueColor, "#f44336"))
            compare(face.quantity, "Humidity")
        }

        // ----- Cooler -----

        function test_cooler_data() { return languages_data() }
        function test_cooler(data) {
            Loc.setLanguage(data.language)
            climateFixture.report(64, '{"st":1,"pump":0,"speed":1}')
            var d = openDialog(64, "wacDialog")
            climateFixture.clearSent()
            var pump = findChild(d, "wacPump")
            compare(pump.text, Loc.s.wacPumpOff)
            mouseClick(pump)
            mouseClick(findChild(d, "wacAutoOn"))
            compare(climateFixture.sent(), ['{"id":64,"com":2,"st":1,"speed":1,"pump":1}',
                                            '{"id":64,"com":11,"status":4,"nextStatus":6,"timer":60000}'])
            climateFixture.report(64, '{"pump":1,"speed":2}')
            compare(pump.text, Loc.s.wacPumpOn)
            compare(findChild(d, "wacSpeed").text, Loc.s.wacSlowSpeed)
            climateFixture.clearSent()
            mouseClick(findChild(d, "wacTile"))
            compare(climateFixture.sent(), ['{"id":64,"com":2,"st":0,"speed":2,"pump":1}'])
        }

        // WCAG contrast of `front` (with its opacity) laid over `back`, both over the page.
        function over(front, alpha, back) {
            return Qt.rgba(front.r * alpha + back.r * (1 - alpha), front.g * alpha + back.g * (1 - alpha),
                           front.b * alpha + back.b * (1 - alpha), 1)
        }
        function luminance(c) {
            function lin(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
        }
        function contrast(a, b) {
            var la = luminance(a), lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function test_coolerPictureContrast_data() {
            return [{tag: "dark pump on", dark: true, pump: 1}, {tag: "dark pump off", dark: true, pump: 0},
                    {tag: "light pump on", dark: false, pump: 1}, {tag: "light pump off", dark: false, pump: 0}]
        }
        function test_coolerPictureContrast(data) {
            Theme.setDark(data.dark)
            try {
                tile.item = climateFixture.item(64)
                climateFixture.report(64, '{"st":0,"pump":' + data.pump + ',"speed":1}')
                var view = findChild(tile, "wacView")
                compare(view.pumpOn, data.pump === 1)
                var button = findChild(tile, "tileButton")
                var face = over(button.color, button.color.a, Theme.buildingBackground)
                var picture = over(view.pumpColour, view.pumpColour.a * view.pumpOpacity, face)
                var ratio = contrast(picture, face)
                verify(ratio >= 3, "the pump picture stands " + ratio.toFixed(2) + ":1 against the tile")
            } finally {
                Theme.setDark(true)
            }
        }

        // ----- Touch-key panel -----

        function test_touchKeys_data() { return languages_data() }
        function test_touchKeys(data) {
            Loc.setLanguage(data.language)
            climateFixture.setScenes(false)
            var d = openDialog(65, "touchKeyToggleDialog")
            compare(climateFixture.sent(), ['{"id":65,"com":7}'])
            compare(findChild(d.contentItem, "touchKeyCaption0").text, "Roof cooler")
            // Version 40: no logo rows.
            verify(!findChild(d, "touchKeyLogoColor").visible)
            verify(!findChild(d, "touchKeyLogoBrightness").visible)
            // Without scenes a scene key does not react.
            var sceneKey = findChild(d.contentItem, "touchKeyCell1")
            var caption = findChild(d.contentItem, "touchKeyCaption1")
            verify(!sceneKey.enabled)
            var cells = findChild(d, "touchKeyToggleView").cells
            compare(cells.count, 9)
            verify(modelTester.watch(cells))
            climateFixture.setScenes(true)
            climateFixture.report(65, '{"scenes":[{"key":2,"scene":12,"longScene":14}]}')
            compare(modelTester.resets(cells), 0)
            // The report changes the cells in place: the cell held before is the one shown, up to date.
            compare(findChild(d.contentItem, "touchKeyCell1"), sceneKey)
            compare(caption.text, "Good night ( Away )")
            tryVerify(function() { return sceneKey.enabled })
            // The on colour through the colour picker.
            climateFixture.clearSent()
            mouseClick(findChild(d, "touchKeyOnColor"))
            tryVerify(function() { return newest().objectName === "colorPickerDialog" })
            var colour = newest()
            tryCompare(colour, "opened", true)
            var ok = findChild(colour, "colorPickerOk")
            verify(ok !== null)
            mouseClick(ok)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var opts = JSON.parse(climateFixture.sent()[0])
            compare(opts.config, 1)
            compare(opts.onColor, {r: 255, g: 255, b: 255})

            // The region: both panels of region 1, each with its own id.
            climateFixture.clearSent()
            mouseClick(findChild(d, "touchKeySaveRegion"))
            var region = climateFixture.sent()
            compare(region.length, 2)
            compare(JSON.parse(region[0]).id, 65)
            compare(JSON.parse(region[1]).id, 66)
            compare(JSON.parse(region[1]).config, 0)
            compare(JSON.parse(region[1]).all, false)

            // The press scene of key 2 through the picker.
            climateFixture.clearSent()
            mouseClick(sceneKey)
            tryVerify(function() { return newest().objectName === "pickerDialog" })
            var picker = newest()
            tryCompare(picker, "opened", true)
            verify(modelTester.watch(picker.model))
            var row = findChild(picker.contentItem, "pickerRow1")
            waitForItemPolished(row)
            mouseClick(row)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(climateFixture.sent(), ['{"id":65,"com":2,"key":2,"scene":14}'])

        }

        // The tile draws each cell's key picture, in the text colour, where
        // the cell puts it (none in the eighth cell).
        function test_touchKeyTile() {
            tile.item = climateFixture.item(65)
            var face = findChild(tile, "touchKeyFace")
            verify(face && face.visible)
            var cells = Climate.touchKeyCells(tile.item, false)
            tryCompare(face, "pictures", cells.map(function(c) { return c.picture }))
            verify(face.pictures[0] !== "")
            compare(face.pictures[7], "")
            var box = face.keyRect(4)
            verify(box.x > face.width / 3 && box.x + box.width < 2 * face.width / 3, "middle cell")
            waitForRendering(face)
            verify(climateFixture.colourPixels(face, Theme.textColor) > 0)
        }

        function test_touchKeyLogoRowsOnOldBoards() {
            climateFixture.setUp(true, 33)
            var d = openDialog(65, "touchKeyToggleDialog")
            verify(findChild(d, "touchKeyLogoColor").visible)
            verify(findChild(d, "touchKeyLogoBrightness").visible)
            // Each colour row shows its whole swatch, inside the row.
            for (var name of ["touchKeyLogoColor", "touchKeyOnColor", "touchKeyOffColor"]) {
                var row = findChild(d, name)
                var swatch = findChild(row, "colorSwatch")
                verify(swatch && swatch.width > 0, name)
                var at = swatch.mapToItem(row, 0, 0)
                verify(at.x >= 0 && at.x + swatch.width <= row.width, name + " swatch at " + at.x)
            }
        }
    }
}
