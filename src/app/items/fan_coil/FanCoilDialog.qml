import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The dialog of fan coils, thermostatic controllers and air conditioners:
// the tile picture and the room temperature, then the mode, on/off, the
// wanted temperature and the fan speed. The sliders send when let go; while
// dragged they change only the dialog's working values, which are taken
// again from the unit at every report.
//   Component { id: fanCoilDialog; FanCoilDialog {} }
//   DialogHost.show(fanCoilDialog, anItem, {item: unitObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property FanCoilObject unit: item as FanCoilObject
    readonly property fanCoilState st: unit !== null ? unit.state : noState
    property fanCoilState noState
    readonly property int maxSpeed: unit !== null ? st.maxSpeed : 10
    readonly property int speedTop: Appliances.fanCoilSpeedTop(maxSpeed)
    property int workTemp: 25
    property int workSpeed: 0

    function takeWorking() {
        if (d.unit === null)
            return
        d.workTemp = d.st.middle
        d.workSpeed = d.st.speed
        if (!tempSlider.pressed)
            tempSlider.value = d.workTemp
        if (!speedSlider.pressed)
            speedSlider.value = Appliances.fanCoilSpeedPosition(d.workSpeed, d.maxSpeed)
    }
    function send(change) { Appliances.fanCoilUpdate(d.item, change) }

    objectName: "fanCoilDialog"
    Component.onCompleted: takeWorking()

    Connections {
        target: d.item
        function onUpdated() { d.takeWorking() }
    }

    content: ColumnLayout {
        spacing: Metrics.spacing
        FanCoilView {
            objectName: "fanCoilDialogView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Metrics.gap
            item: d.unit
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.rowHeight
            radius: Metrics.radiusSmall
            color: Theme.flowMenuColor
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Metrics.padding
                anchors.rightMargin: Metrics.padding
                Label {
                    Layout.fillWidth: true
                    text: Loc.s.fanCoilRoomTemperature
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                Label {
                    objectName: "fanCoilRoomTemp"
                    text: (d.unit !== null ? d.st.temp : 25) + "°C"
                    color: Theme.textColor
                    font.family: Theme.sevenSegmentFamily
                    font.pixelSize: Metrics.fontTitle
                }
            }
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.applianceStatus

            // Heating or cooling.
            Row {
                x: parent ? (parent.width - width) / 2 : 0
                spacing: 0
                Repeater {
                    model: [{icon: "sun", mode: 0}, {icon: "snowflake", mode: 1}]
                    Button {
                        id: modeButton
                        objectName: "fanCoilMode" + modelData.mode
                        readonly property bool selected: d.unit !== null && d.st.mode === modelData.mode
                        width: Metrics.boxMedium
                        height: Metrics.rowHeight
                        contentItem: Item {
                            ToolkitIcon {
                                anchors.centerIn: parent
                                name: modelData.icon
                                color: modelData.mode === 0 ? Theme.warning : Theme.accent
                            }
                        }
                        background: Rectangle {
                            radius: Metrics.radiusMedium
                            color: modeButton.selected ? Theme.surfaceRaised : "transparent"
                            border.color: Theme.divider
                            border.width: Metrics.hairline
                        }
                        onClicked: d.send({mode: modelData.mode})
                    }
                }
            }

            // Off and on.
            Row {
                x: parent ? (parent.width - width) / 2 : 0
                topPadding: Metrics.gap - Metrics.spacing
                Repeater {
                    model: [{text: Loc.s.fanCoilOff, st: 0}, {text: Loc.s.fanCoilOn, st: 1}]
                    Button {
                        id: powerButton
                        objectName: "fanCoilPower" + modelData.st
                        readonly property bool selected: d.unit !== null && d.st.st === modelData.st
                        width: Metrics.boxMedium
                        height: Metrics.rowHeight
                        text: modelData.text
                        contentItem: Label {
                            text: modelData.text
                            color: powerButton.selected ? Theme.onAccent : Theme.textColor
                            font.pixelSize: Metrics.fontBody
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: Metrics.radiusMedium
                            color: powerButton.selected ? Theme.accent : "transparent"
                            border.color: Theme.divider
                            border.width: Metrics.hairline
                        }
                        onClicked: d.send({st: modelData.st})
                    }
                }
            }

            // The wanted temperature, 16 to 32, left to right in every language.
            RowLayout {
                width: parent ? parent.width : 0
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                spacing: Metrics.gapCompact
                Picture { name: "Temperature"; size: Metrics.iconMedium }
                Label { text: "16°C"; color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
                Slider {
                    id: tempSlider
                    objectName: "fanCoilTempSlider"
                    Layout.fillWidth: true
                    from: 16
                    to: 32
                    stepSize: 1
                    snapMode: Slider.NoSnap
                    onMoved: d.workTemp = Math.floor(value)
                    onPressedChanged: {
                        if (pressed)
                            return
                        var band = Appliances.fanCoilBand(value)
                        d.send({minTemp: band[0], maxTemp: band[1]})
                    }
                    background: Rectangle {
                        x: tempSlider.leftPadding
                        y: tempSlider.topPadding + tempSlider.availableHeight / 2 - height / 2
                        width: tempSlider.availableWidth
                        height: Metrics.trackHeight
                        radius: height / 2
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.accent }
                            GradientStop { position: 0.5; color: Theme.knob }
                            GradientStop { position: 1; color: Theme.warning }
                        }
                    }
                    handle: Rectangle {
                        x: tempSlider.leftPadding + tempSlider.visualPosition * (tempSlider.availableWidth - width)
                        y: tempSlider.topPadding + tempSlider.availableHeight / 2 - height / 2
                        width: Metrics.knob
                        height: Metrics.knob
                        radius: width / 2
                        color: Theme.knob
                        border.color: Theme.divider
                    }
                }
                Label { text: "32°C"; color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
            }

            // The fan speed, or automatic speed.
            RowLayout {
                width: parent ? parent.width : 0
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                spacing: Metrics.gapCompact
                Picture { name: "Fan"; size: Metrics.iconMedium }
                CheckBox {
                    id: autoBox
                    objectName: "fanCoilAuto"
                    checked: d.unit !== null && d.st.autoSpeed === 1
                    onClicked: {
                        d.send({auto: checked ? 1 : 0})
                        // The box shows what the board reports.
                        checked = Qt.binding(function() { return d.unit !== null && d.st.autoSpeed === 1 })
                    }
                }
                Label {
                    objectName: "fanCoilAutoText"
                    text: Loc.s.fanCoilAuto
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontSmall
                }
                Slider {
                    id: speedSlider
                    objectName: "fanCoilSpeedSlider"
                    Layout.fillWidth: true
                    from: 0
                    // A unit without speed steps gets a slider that stands still.
                    to: Math.max(1, d.speedTop)
                    stepSize: 1
                    snapMode: Slider.NoSnap
                    enabled: d.speedTop > 0 && !(d.unit !== null && d.st.autoSpeed === 1)
                    onMoved: d.workSpeed = Math.floor(value)
                    onPressedChanged: {
                        if (!pressed)
                            d.send({speed: Appliances.fanCoilSpeedAt(value, d.maxSpeed)})
                    }
                    background: Rectangle {
                        x: speedSlider.leftPadding
                        y: speedSlider.topPadding + speedSlider.availableHeight / 2 - height / 2
                        width: speedSlider.availableWidth
                        height: Metrics.trackThin
                        radius: height / 2
                        color: Theme.off
                        Rectangle {
                            width: speedSlider.visualPosition * parent.width
                            height: parent.height
                            radius: height / 2
                            color: Theme.knob
                        }
                    }
                    handle: Rectangle {
                        x: speedSlider.leftPadding + speedSlider.visualPosition * (speedSlider.availableWidth - width)
                        y: speedSlider.topPadding + speedSlider.availableHeight / 2 - height / 2
                        width: Metrics.knobSmall
                        height: Metrics.knobSmall
                        radius: width / 2
                        color: Theme.knob
                        opacity: speedSlider.enabled ? 1 : 0.5
                    }
                }
                Label {
                    objectName: "fanCoilSpeedText"
                    text: d.unit === null || d.st.speed === 0 ? Loc.s.fanCoilMinimum : String(d.st.speed)
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontSmall
                }
            }
        }
    ]
}
