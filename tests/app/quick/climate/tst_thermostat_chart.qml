import QtQuick
import QtTest
import Quorvel

// The thermostat's history chart as the client draws it, with real pointer
// events: both series
// drawn and toggled; the wheel and a double click zoom the time axis only; a
// selection drawn with the right button, with Shift or after a long press
// narrows the time axis to what was drawn; a drag pans; the reset button shows
// every row again; the time labels stay whole and apart however many rows.
Item {
    id: scene
    width: 1024
    height: 600

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    TestCase {
        name: "ThermostatChart"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            climateFixture.setUp(true, 40)
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            tile.item = null
        }
        // The dialog of thermostat 60 with `rows` rows of history (0: the
        // fixture's own five, of which three are kept); its chart, settled.
        function openChart(rows) {
            if (rows > 0)
                climateFixture.setHistory(rows)
            climateFixture.report(60, '{"temp":21,"hum":50,"valid":true}')
            tile.item = climateFixture.item(60)
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            var chart = findChild(d.contentItem, "thermostatChart")
            verify(chart)
            chart.animate = false
            chart.rebuild()
            waitForItemPolished(chart.view)
            tryVerify(function() { return chart.view.plotArea.width > 100 })
            return chart
        }
        function plot(chart) { return chart.view.plotArea }
        // Where on the view the time x lies.
        function pixelOf(chart, x) {
            var area = plot(chart)
            var axis = chart.timeAxis
            return area.x + (x - axis.min) / (axis.max - axis.min) * area.width
        }

        function test_renderToggleZoomAndPan() {
            var chart = openChart(0)
            var view = chart.view
            // Both series are drawn: orange and blue outlines.
            tryVerify(function() { return climateFixture.colourPixels(view, Theme.warning, 16) > 40 }, 3000)
            tryVerify(function() { return climateFixture.colourPixels(view, Theme.accent, 16) > 40 }, 3000)
            // Hiding the temperature leaves the humidity; tapping again brings it back.
            var toggle = findChild(chart, "thermostatChartToggle0")
            mouseClick(toggle)
            compare(chart.temperatureLine.count, 0)
            compare(chart.humidityLine.count, 3)
            tryVerify(function() { return climateFixture.colourPixels(view, Theme.warning, 16) < 10 }, 3000)
            mouseClick(toggle)
            compare(chart.temperatureLine.count, 3)

            // The wheel zooms the time axis only; a drag pans it.
            var axisX = chart.timeAxis
            var values = [chart.valueAxis.min, chart.valueAxis.max]
            compare(axisX.min, -0.5)
            compare(axisX.max, 2.5)
            var area = plot(chart)
            mouseWheel(view, area.x + area.width / 2, area.y + area.height / 2, 0, 120)
            verify(axisX.max - axisX.min < 3)
            compare(chart.valueAxis.min, values[0])
            compare(chart.valueAxis.max, values[1])
            var before = axisX.min
            mouseDrag(view, area.x + area.width / 2, area.y + area.height / 2, -area.width / 4, 0)
            verify(axisX.min > before)
            verify(axisX.max <= 2.5)
            mouseDoubleClickSequence(view, area.x + area.width / 2, area.y + area.height / 2)
            verify(axisX.max - axisX.min < 2.5)
        }

        function test_drawnSelection_data() {
            return [{tag: "right button", button: Qt.RightButton, modifiers: Qt.NoModifier, hold: false},
                    {tag: "shift", button: Qt.LeftButton, modifiers: Qt.ShiftModifier, hold: false},
                    {tag: "long press", button: Qt.LeftButton, modifiers: Qt.NoModifier, hold: true}]
        }
        function test_drawnSelection(data) {
            var chart = openChart(24)
            var view = chart.view
            var axisX = chart.timeAxis
            compare(axisX.min, -0.5)
            compare(axisX.max, 23.5)
            var reset = findChild(chart, "thermostatChartReset")
            verify(!reset.visible)
            var values = [chart.valueAxis.min, chart.valueAxis.max]

            // Rows 4 to 10 drawn over.
            var from = pixelOf(chart, 4)
            var to = pixelOf(chart, 10)
            var y = plot(chart).y + plot(chart).height / 2
            mousePress(view, from, y, data.button, data.modifiers)
            if (data.hold)
                tryVerify(function() { return findChild(view, "thermostatChartPointer").selecting })
            for (var i = 1; i <= 6; ++i)
                mouseMove(view, from + (to - from) * i / 6, y, -1, data.button)
            // What is being drawn shows, and the chart has not moved under it.
            verify(chart.selection.visible)
            fuzzyCompare(chart.selection.x, from, 1)
            fuzzyCompare(chart.selection.width, to - from, 1)
            compare(axisX.min, -0.5)
            mouseRelease(view, to, y, data.button, data.modifiers)
            verify(!chart.selection.visible)
            fuzzyCompare(axisX.min, 4, 0.05)
            fuzzyCompare(axisX.max, 10, 0.05)
            // The values axis keeps its range.
            compare(chart.valueAxis.min, values[0])
            compare(chart.valueAxis.max, values[1])

            // A plain drag pans the narrowed stretch, its width kept.
            var area = plot(chart)
            mousePress(view, area.x + area.width * 0.75, y)
            for (var j = 1; j <= 6; ++j)
                mouseMove(view, area.x + area.width * (0.75 - 0.25 * j / 6), y, -1, Qt.LeftButton)
            mouseRelease(view, area.x + area.width * 0.5, y)
            fuzzyCompare(axisX.min, 5.5, 0.05)
            fuzzyCompare(axisX.max, 11.5, 0.05)

            // Reset shows every row again.
            verify(reset.visible)
            mouseClick(reset)
            compare(axisX.min, -0.5)
            compare(axisX.max, 23.5)
            verify(!reset.visible)
        }

        // Every label drawn is a row's whole time, none overlaps the next,
        // all lie within the chart, and zooming in shows more of them.
        function checkLabels(chart) {
            var labels = chart.timeLabels
            var view = chart.view
            verify(labels.count > 0)
            var previous = null
            for (var k = 0; k < labels.count; ++k) {
                var label = labels.itemAt(k)
                compare(label.text, chart.rows.value(label.row, "label"))
                verify(label.text.indexOf("…") < 0)
                verify(label.visible && label.width > 0)
                verify(label.x >= 0 && label.x + label.width <= view.width, label.text + " within the chart")
                verify(label.y >= plot(chart).y + plot(chart).height, label.text + " below the plot")
                verify(label.y + label.height <= view.height, label.text + " above the edge")
                if (previous !== null)
                    verify(label.x >= previous.x + previous.width, label.text + " clear of " + previous.text)
                previous = label
            }
            return labels.count
        }
        function test_timeLabels_data() {
            return [{tag: "3 rows", rows: 0, all: true}, {tag: "24 rows", rows: 24, all: false},
                    {tag: "400 rows", rows: 400, all: false}]
        }
        function test_timeLabels(data) {
            var chart = openChart(data.rows)
            var shown = checkLabels(chart)
            if (data.all)
                compare(shown, 3)
            else
                verify(shown >= 2)
            // The first row's label reads as the row's time.
            if (data.rows > 0)
                compare(chart.rows.value(0, "label"), "1402/7/5 9:3:0")
            var view = chart.view
            var area = plot(chart)
            mouseWheel(view, area.x + area.width / 2, area.y + area.height / 2, 0, 120)
            mouseWheel(view, area.x + area.width / 2, area.y + area.height / 2, 0, 120)
            var step = function() {
                var l = chart.timeLabels
                return l.count > 1 ? l.itemAt(1).row - l.itemAt(0).row : 0
            }
            checkLabels(chart)
            if (data.rows === 400) {
                // Nearer rows, labelled closer together.
                var zoomedStep = step()
                mouseClick(findChild(chart, "thermostatChartReset"))
                verify(step() > zoomedStep)
                checkLabels(chart)
            }
        }
    }
}
