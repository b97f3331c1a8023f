import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The dialog of a thermostat: the present values (red while the board judges
// the reading unsound), the calibration offsets for the building's
// administrators and support staff, and the history chart of the log rows
// kept when the dialog opened (or when another thermostat was chosen in the
// header's picker). Releasing a calibration slider sends the offset; it shows
// when the board reports it.
//   Component { id: thermostatDialog; ThermostatDialog {} }
//   DialogHost.show(thermostatDialog, anItem, {item: thermostatObject})
BaseDialogStructure {
    id: d
    property ThermostatObject item
    // As every item dialog: a group opens it with its master item.
    property var group: null
    property var members: item ? [item] : []
    readonly property thermostatState st: item !== null ? item.state : noState
    property thermostatState noState
    readonly property bool hasTemp: item !== null && st.hasTemp
    readonly property bool hasHumidity: item !== null && st.hasHumidity
    readonly property bool valid: item !== null && st.valid
    readonly property bool canCalibrate: Climate.canCalibrate(item)
    readonly property ChoiceListModel others: ItemObjects.thermostats(item !== null ? item.buildingId : 0)
    property bool calibrationOpen: false
    // Offsets shown while a slider is dragged.
    property int workTempCal: 0
    property int workHumCal: 0
    // Read when the item is set: the history as it was when shown.
    readonly property ThermostatLogRows rows: ThermostatLogRows { item: d.item }

    function takeWorking() {
        if (d.item === null)
            return
        if (!tempCalSlider.pressed) {
            d.workTempCal = Math.round(d.st.tempCal)
            tempCalSlider.value = d.workTempCal
        }
        if (!humCalSlider.pressed) {
            d.workHumCal = Math.round(d.st.humCal)
            humCalSlider.value = d.workHumCal
        }
    }
    Component {
        id: otherPicker
        PickerDialog {
            title: Loc.s.thermostatChooseRegion
            onSelected: key => {
                var next = ItemObjects.forItem(d.item.buildingId, Number(key))
                if (!next)
                    return
                d.item = next
                d.takeWorking()
            }
        }
    }
    function chooseOther() { DialogHost.show(otherPicker, otherButton, {model: d.others}) }

    objectName: "thermostatDialog"
    title: item ? item.name : ""
    fullScreen: true
    sizeRow: DialogSizes.Thermostat
    Component.onCompleted: takeWorking()
    Connections {
        target: d.item
        function onUpdated() { d.takeWorking() }
    }

    leftBar: [
        Row {
            ToolButton {
                objectName: "thermostatSettings"
                visible: d.canCalibrate
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                icon.source: Pictures.icon("Settings", Theme.textColor)
                icon.color: "transparent"
                onClicked: d.calibrationOpen = !d.calibrationOpen
                HoverTip { text: Loc.s.thermostatSettings }
            }
            Picture {
                objectName: "thermostatInvalid"
                visible: !d.valid
                anchors.verticalCenter: parent.verticalCenter
                name: "Warning"
                color: Theme.danger
                size: Metrics.iconBox
            }
            ToolButton {
                id: otherButton
                objectName: "thermostatOthers"
                visible: d.others.count > 1
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: ToolkitIcon {
                    name: "arrowDown"
                    color: Theme.textColor
                }
                onClicked: d.chooseOther()
                HoverTip { text: Loc.s.thermostatOtherThermostat }
            }
        }
    ]

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: body.implicitHeight
        ColumnLayout {
            id: body
            width: parent.width
            spacing: Metrics.spacing

            // Calibration, slid open by the settings button; levels read left to right.
            Item {
                objectName: "thermostatCalibration"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(Metrics.calibrationMaxWidth, body.width)
                Layout.preferredHeight: d.canCalibrate && d.calibrationOpen ? cards.implicitHeight : 0
                visible: Layout.preferredHeight > 1
                clip: true
                Behavior on Layout.preferredHeight {
                    NumberAnimation { duration: d.calibrationOpen ? 500 : 300; easing.type: Easing.OutCubic }
                }
                ColumnLayout {
                    id: cards
                    objectName: "thermostatCalibrationCards"
                    width: parent.width
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    Repeater {
                        model: [
                            {key: "temp", shown: d.hasTemp, title: Loc.s.thermostatTempCalibration,
                             unit: Loc.s.thermostatDegree, low: -5, high: 5},
                            {key: "hum", shown: d.hasHumidity, title: Loc.s.thermostatHumCalibration,
                             unit: Loc.s.thermostatPercent, low: -20, high: 20}
                        ]
                        Rectangle {
                            visible: modelData.shown
                            Layout.fillWidth: true
                            Layout.preferredHeight: Metrics.rowHeight * 2
                            radius: Metrics.radiusSmall
                            color: Theme.surface
                            ColumnLayout {
                                anchors.fill: parent
                                anchors.margins: Metrics.spacing
                                RowLayout {
                                    Layout.fillWidth: true
                                    Label {
                                        objectName: "thermostatCalValue_" + modelData.key
                                        text: (modelData.key === "temp" ? d.workTempCal : d.workHumCal) + " "
                                              + modelData.unit
                                        color: Theme.textColor
                                        font.pixelSize: Metrics.fontBody
                                    }
                                    Item { Layout.fillWidth: true }
                                    Label {
                                        text: modelData.title
                                        color: Theme.textColor
                                        font.pixelSize: Metrics.fontBody
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Label { text: String(modelData.low); color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
                                    Slider {
                                        id: calSlider
                                        objectName: "thermostatCalSlider_" + modelData.key
                                        Layout.fillWidth: true
                                        from: modelData.low
                                        to: modelData.high
                                        stepSize: 1
                                        snapMode: Slider.SnapAlways
                                        Component.onCompleted: {
                                            if (modelData.key === "temp")
                                                tempCalRef.target = calSlider
                                            else
                                                humCalRef.target = calSlider
                                            d.takeWorking()
                                        }
                                        onMoved: {
                                            if (modelData.key === "temp")
                                                d.workTempCal = Math.round(value)
                                            else
                                                d.workHumCal = Math.round(value)
                                        }
                                        onPressedChanged: {
                                            if (!pressed)
                                                Climate.calibrate(d.item, modelData.key, Math.round(value))
                                        }
                                        SliderBubble {
                                            slider: calSlider
                                            text: Math.round(calSlider.value) + " " + modelData.unit
                                        }
                                    }
                                    Label { text: "+" + modelData.high; color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
                                }
                            }
                        }
                    }
                }
            }

            // The values.
            RowLayout {
                objectName: "thermostatValues"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: d.windowWidth * 0.9
                Layout.preferredHeight: Math.max(Metrics.thermostatValuesMin, d.windowHeight * 0.2)
                Repeater {
                    model: [
                        {key: "Temp", shown: d.hasTemp, picture: "Temperature", unit: "C°"},
                        {key: "Hum", shown: d.hasHumidity, picture: "Humidity", unit: "%"}
                    ]
                    ColumnLayout {
                        visible: modelData.shown
                        // Equal preferred widths share the row evenly, whatever each
                        // column's text; a column of fixed-size texts would stop growing
                        // at its widest text without the open maximum.
                        Layout.preferredWidth: 1
                        Layout.maximumWidth: Infinity
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Picture {
                            Layout.alignment: Qt.AlignHCenter
                            name: modelData.picture
                            size: Metrics.iconLarge
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: modelData.unit
                            color: d.valid ? Theme.textColor : Theme.danger
                            font.pixelSize: Metrics.fontLarge
                        }
                        Label {
                            objectName: "thermostatValue" + modelData.key
                            Layout.alignment: Qt.AlignHCenter
                            text: d.item === null ? "" : (modelData.key === "Temp" ? d.st.temp : d.st.hum).toFixed(1)
                            color: d.valid ? Theme.textColor : Theme.danger
                            font.pixelSize: Metrics.fontHeadline
                        }
                    }
                }
            }

            Loader {
                objectName: "thermostatChartBand"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: d.windowWidth * 0.9
                Layout.preferredHeight: Math.max(Metrics.thermostatChartMin, d.windowHeight * 0.4)
                sourceComponent: ThermostatChart {
                    item: d.item
                    rows: d.rows
                }
                // Empty axes alone read as a chart that failed to draw.
                Label {
                    objectName: "thermostatChartEmpty"
                    anchors.centerIn: parent
                    z: 1
                    visible: d.rows.count === 0
                    text: Loc.s.thermostatChartNoData
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
            }
        }
    }
    // The two sliders, reached by takeWorking() whichever way the Repeater built them.
    QtObject { id: tempCalRef; property var target: null }
    QtObject { id: humCalRef; property var target: null }
    readonly property var tempCalSlider: tempCalRef.target !== null ? tempCalRef.target : ({pressed: false, value: 0})
    readonly property var humCalSlider: humCalRef.target !== null ? humCalRef.target : ({pressed: false, value: 0})
}
