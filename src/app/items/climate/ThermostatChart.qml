import QtQuick
import QtQuick.Controls
import Quorvel.items
// The history of a thermostat: temperature and humidity of the kept log rows
// as two spline areas on one time axis (labels in the Solar Hijri calendar,
// one category per row), with a toggle for each series when the sensor
// measures both. The wheel, a double click and a pinch zoom the time axis;
// a selection drawn with the right button, with Shift held, or after a long
// press zooms it to what was drawn; a plain drag pans it; the reset button
// shows every row again. The values axis follows the data. A click shows the
// row's time and values. The series are drawn by ThermostatPlot; the labels,
// toggles and pointer are laid around it here. Time labels that would overlap
// are left out rather than cut short.
//   ThermostatChart { item: thermostatObject; rows: logRows }     // a ThermostatLogRows
Item {
    id: chart
    property ThermostatObject item
    property ThermostatLogRows rows: null
    // Index 0 temperature, 1 humidity; set once when first shown.
    property var flags: null
    property bool animate: true
    // The state is read once: each read builds it anew in C++.
    readonly property thermostatState st: item !== null ? item.state : noState
    property thermostatState noState
    readonly property bool hasTemp: item !== null && st.hasTemp
    readonly property bool hasHumidity: item !== null && st.hasHumidity
    readonly property bool tempShown: hasTemp && flags !== null && flags[0]
    readonly property bool humShown: hasHumidity && flags !== null && flags[1]
    readonly property int count: rows ? rows.count : 0
    readonly property alias view: chartView
    readonly property alias temperatureLine: tempLine
    readonly property alias humidityLine: humLine
    readonly property alias valueAxis: axisY
    readonly property alias timeAxis: axisX
    // The time labels drawn now, left to right: {row, text}.
    readonly property alias timeLabels: labelRepeater
    readonly property alias selection: selectionBand
    readonly property real firstRowAt: -0.5
    readonly property real lastRowAt: Math.max(0.5, count - 0.5)
    readonly property bool zoomed: axisX.max - axisX.min < lastRowAt - firstRowAt - 1e-6
    // The longest label, which sets how far apart the labels must stand.
    property string widestLabel: ""
    // Counts the rebuilds: the labels are read again after each.
    property int drawing: 0

    function toggle(i) {
        var f = chart.flags.slice()
        f[i] = !f[i]
        chart.flags = f
        chart.rebuild()
    }
    // The visible stretch of the time axis, kept within the rows.
    function showRange(low, high) {
        var first = chart.firstRowAt
        var last = chart.lastRowAt
        var width = Math.max(1, Math.min(high - low, last - first))
        low = Math.max(first, Math.min(low, last - width))
        axisX.min = low
        axisX.max = low + width
    }
    function zoomAt(factor, atX) {
        var c = atX === undefined ? (axisX.min + axisX.max) / 2 : atX
        showRange(c - (c - axisX.min) * factor, c + (axisX.max - c) * factor)
    }
    function xAt(px) {
        var area = chartView.plotArea
        if (area.width <= 0)
            return (axisX.min + axisX.max) / 2
        return axisX.min + (px - area.x) / area.width * (axisX.max - axisX.min)
    }
    function row(i) {
        return {label: rows.value(i, "label"), temp: rows.value(i, "temp"), hum: rows.value(i, "hum")}
    }
    function rebuild() {
        var temps = []
        var hums = []
        var widest = ""
        var low = Infinity
        var high = -Infinity
        for (var i = 0; i < chart.count; ++i) {
            var r = chart.row(i)
            if (r.label.length > widest.length)
                widest = r.label
            if (chart.tempShown) {
                temps.push(r.temp)
                low = Math.min(low, r.temp)
                high = Math.max(high, r.temp)
            }
            if (chart.humShown) {
                hums.push(r.hum)
                low = Math.min(low, r.hum)
                high = Math.max(high, r.hum)
            }
        }
        // Whole-number ticks only: labels of fractional ticks would repeat.
        var values = Climate.chartValueAxis(low, high)
        axisY.tickCount = values.ticks
        axisY.min = values.min
        axisY.max = values.max
        tempLine.values = temps
        humLine.values = hums
        // Handed over here rather than bound: the compiled binding from a
        // var array to the list of reals comes out empty in 6.4.
        plot.temperatures = temps
        plot.humidities = hums
        chart.widestLabel = widest
        chart.drawing++
        resetZoom()
        if (chart.animate) {
            growth.restart()
        } else {
            growth.stop()
            plot.grow = 1
        }
    }
    // The values axis' label of tick i, bottom up.
    function valueLabel(i) {
        var steps = Math.max(1, axisY.tickCount - 1)
        return (axisY.min + (axisY.max - axisY.min) * i / steps).toFixed(0)
    }
    function widestValueTick() {
        var widest = 0
        for (var i = 1; i < axisY.tickCount; ++i)
            if (valueLabel(i).length > valueLabel(widest).length)
                widest = i
        return widest
    }
    function resetZoom() { showRange(chart.firstRowAt, chart.lastRowAt) }
    // The rows whose label is drawn: every step-th row of the visible
    // stretch, the step wide enough for the widest label, counted from the
    // first row so that a pan moves the labels rather than swapping them.
    function labelSlots() {
        var area = chartView.plotArea
        var span = axisX.max - axisX.min
        if (chart.drawing < 0 || chart.count === 0 || area.width <= 0 || span <= 0)
            return []
        var perRow = area.width / span
        var wide = labelWidth.advanceWidth + Metrics.spacing
        var step = Math.max(1, Math.ceil(wide / perRow))
        var slots = []
        var from = Math.max(0, Math.ceil(axisX.min))
        from += (step - from % step) % step
        for (var i = from; i <= Math.min(chart.count - 1, axisX.max); i += step) {
            var centre = area.x + (i - axisX.min) * perRow
            if (centre - labelWidth.advanceWidth / 2 < 0 || centre + labelWidth.advanceWidth / 2 > chartView.width)
                continue
            slots.push({row: i, text: chart.rows.value(i, "label"), centre: centre})
        }
        return slots
    }

    objectName: "thermostatChart"
    // The two series as drawn: their points' values (none when hidden) and colours.
    QtObject {
        id: tempLine
        objectName: "thermostatTemperatureSeries"
        readonly property string name: Loc.s.thermostatChartTemperature
        property var values: []
        readonly property int count: values.length
        readonly property color color: Theme.warning
    }
    QtObject {
        id: humLine
        objectName: "thermostatHumiditySeries"
        readonly property string name: Loc.s.thermostatChartHumidity
        property var values: []
        readonly property int count: values.length
        readonly property color color: Theme.accent
    }
    // The visible stretch of rows: row i lies at x = i, its category from
    // i - 0.5 to i + 0.5.
    QtObject {
        id: axisX
        property real min: -0.5
        property real max: 0.5
    }
    // The values axis: whole-number ticks from min to max.
    QtObject {
        id: axisY
        property real min: 0
        property real max: 1
        property int tickCount: 2
        readonly property string labelFormat: "%.0f"
    }
    onRowsChanged: rebuild()
    // Another thermostat's history: the rows that differ signal, the
    // series are drawn again.
    Connections {
        target: chart.rows
        function onRowsInserted() { chart.rebuild() }
        function onRowsRemoved() { chart.rebuild() }
        function onRowsMoved() { chart.rebuild() }
        function onDataChanged() { chart.rebuild() }
        function onModelReset() { chart.rebuild() }
    }
    onItemChanged: if (flags !== null) rebuild()
    Component.onCompleted: {
        if (chart.flags === null)
            chart.flags = Climate.chartFlags(chart.hasTemp, chart.hasHumidity)
        rebuild()
    }

    Column {
        anchors.fill: parent
        Row {
            id: toggles
            objectName: "thermostatChartToggles"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: chart.hasTemp && chart.hasHumidity
            height: visible ? Metrics.rowHeight : 0
            spacing: Metrics.spacing
            Repeater {
                model: [{picture: "Temperature", color: Theme.warning}, {picture: "Humidity", color: Theme.accent}]
                ToolButton {
                    id: toggle
                    objectName: "thermostatChartToggle" + index
                    checkable: true
                    checked: chart.flags !== null && chart.flags[index]
                    width: Metrics.rowHeight
                    height: Metrics.rowHeight
                    contentItem: Picture {
                        name: modelData.picture
                        color: modelData.color
                        size: Metrics.iconBox
                        opacity: toggle.checked ? 1 : 0.35
                    }
                    onClicked: chart.toggle(index)
                }
            }
        }
        Item {
            id: chartView
            objectName: "thermostatChartView"
            width: parent.width
            height: parent.height - toggles.height
            // The rectangle the series are drawn in: room for the values'
            // labels on the left and the time labels below.
            readonly property rect plotArea: {
                var left = Metrics.spacing + valueLabelWidth.advanceWidth + Metrics.gapSmall
                var top = Metrics.spacing
                var bottom = Metrics.spacing + labelWidth.height + Metrics.gapSmall
                return Qt.rect(left, top, Math.max(0, width - left - Metrics.spacing),
                               Math.max(0, height - top - bottom))
            }
            // Times read left to right in every language.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            ThermostatPlot {
                id: plot
                objectName: "thermostatChartPlot"
                x: chartView.plotArea.x
                y: chartView.plotArea.y
                width: chartView.plotArea.width
                height: chartView.plotArea.height
                temperatureColor: tempLine.color
                humidityColor: humLine.color
                gridColor: Theme.divider
                lineWidth: Metrics.trackThin
                xMin: axisX.min
                xMax: axisX.max
                yMin: axisY.min
                yMax: axisY.max
                yTicks: axisY.tickCount
            }
            // The series rise from the bottom when drawn.
            NumberAnimation {
                id: growth
                target: plot
                property: "grow"
                from: 0
                to: 1
                duration: 1500
                easing.type: Easing.OutQuad
            }

            TextMetrics {
                id: valueLabelWidth
                font.pixelSize: Metrics.fontCaption
                text: chart.valueLabel(chart.widestValueTick())
            }
            Repeater {
                id: valueLabels
                model: axisY.tickCount >= 2 ? axisY.tickCount : 0
                Label {
                    required property int index
                    x: chartView.plotArea.x - Metrics.gapSmall - width
                    y: chartView.plotArea.y + chartView.plotArea.height * (1 - index / (axisY.tickCount - 1)) - height / 2
                    text: chart.valueLabel(index)
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontCaption
                }
            }

            TextMetrics {
                id: labelWidth
                font.pixelSize: Metrics.fontCaption
                text: chart.widestLabel
            }
            Repeater {
                id: labelRepeater
                model: chart.labelSlots()
                Label {
                    required property var modelData
                    readonly property int row: modelData.row
                    x: modelData.centre - width / 2
                    y: chartView.plotArea.y + chartView.plotArea.height + Metrics.gapSmall
                    text: modelData.text
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontCaption
                }
            }

            // The stretch being drawn, over the plot's whole height.
            Rectangle {
                id: selectionBand
                objectName: "thermostatChartSelection"
                visible: pointer.selecting && width > 0
                x: Math.min(pointer.pressX, pointer.lastX)
                width: Math.abs(pointer.lastX - pointer.pressX)
                y: chartView.plotArea.y
                height: chartView.plotArea.height
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2)
                border.color: Theme.accent
                border.width: 1
            }

            MouseArea {
                id: pointer
                objectName: "thermostatChartPointer"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                property real pressX: 0
                property real lastX: 0
                property real startMin: 0
                property real startMax: 0
                property bool moved: false
                // Drawing a selection instead of panning.
                property bool selecting: false
                function clampX(x) {
                    var area = chartView.plotArea
                    return Math.max(area.x, Math.min(area.x + area.width, x))
                }
                onPressed: function(mouse) {
                    pressX = clampX(mouse.x)
                    lastX = pressX
                    startMin = axisX.min
                    startMax = axisX.max
                    moved = false
                    selecting = mouse.button === Qt.RightButton || (mouse.modifiers & Qt.ShiftModifier)
                }
                // A finger has no other button: holding it still starts a selection.
                onPressAndHold: function(mouse) {
                    if (!moved && chart.count > 0)
                        selecting = true
                }
                onPositionChanged: function(mouse) {
                    var area = chartView.plotArea
                    if (!pressed || area.width <= 0)
                        return
                    var dx = mouse.x - pressX
                    if (Math.abs(dx) > 4)
                        moved = true
                    if (selecting) {
                        lastX = clampX(mouse.x)
                        return
                    }
                    var shift = -dx / area.width * (startMax - startMin)
                    chart.showRange(startMin + shift, startMax + shift)
                }
                onReleased: function(mouse) {
                    if (!selecting)
                        return
                    selecting = false
                    if (Math.abs(lastX - pressX) > 4)
                        chart.showRange(chart.xAt(Math.min(pressX, lastX)), chart.xAt(Math.max(pressX, lastX)))
                }
                onCanceled: selecting = false
                onClicked: function(mouse) {
                    if (moved || chart.count === 0 || mouse.button !== Qt.LeftButton)
                        return
                    var i = Math.max(0, Math.min(chart.count - 1, Math.round(chart.xAt(mouse.x))))
                    var r = chart.row(i)
                    var parts = [r.label]
                    if (chart.tempShown)
                        parts.push(Loc.s.thermostatChartTemperature + ": " + r.temp.toFixed(1) + " °C")
                    if (chart.humShown)
                        parts.push(Loc.s.thermostatChartHumidity + ": " + r.hum.toFixed(1) + " %")
                    tip.text = parts.join("\n")
                    tip.x = mouse.x
                    tip.y = mouse.y
                    tip.open()
                }
                onDoubleClicked: function(mouse) { chart.zoomAt(0.5, chart.xAt(mouse.x)) }
                onWheel: function(wheel) {
                    chart.zoomAt(wheel.angleDelta.y > 0 ? 0.8 : 1.25, chart.xAt(wheel.x))
                }
            }
            PinchHandler {
                target: null
                property real lastScale: 1
                onActiveChanged: lastScale = 1
                onActiveScaleChanged: {
                    chart.zoomAt(lastScale / activeScale, chart.xAt(centroid.position.x))
                    lastScale = activeScale
                }
            }
            ToolButton {
                objectName: "thermostatChartReset"
                visible: chart.zoomed
                x: chartView.plotArea.x + chartView.plotArea.width - width
                y: chartView.plotArea.y
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Reload"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.thermostatChartShowAll }
                onClicked: chart.resetZoom()
            }
            ToolTip {
                id: tip
                objectName: "thermostatChartTip"
                timeout: 3000
                // The tooltip pair of the theme, as the shared tooltip has it.
                contentItem: Text {
                    text: tip.text
                    font: tip.font
                    wrapMode: Text.Wrap
                    color: Theme.onTooltip
                }
                background: Rectangle { color: Theme.tooltip; radius: Metrics.radiusSmall }
            }
        }
    }
}
