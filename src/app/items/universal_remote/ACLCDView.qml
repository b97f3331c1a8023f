import QtQuick
import QtQuick.Layouts
import Quorvel.items
// The simulated air-conditioner display: a square card in three bands (1 : 3
// : 1), laid out left to right in every language. The mode band lights the
// current mode, the middle shows the room temperature (when measured), the
// set point in seven-segment figures ("OFF" when off, nothing in fan mode)
// and, while on, the swing mark over the unit; the fan band lights the
// current speed.
//   ACLCDView { temperature: 24; fan: 0; mode: 1; off: false; realTemp: 22; swing: true }
Rectangle {
    id: lcd
    property int temperature: 16
    property int fan: 0
    property int mode: 0
    property bool off: false
    property int realTemp: -1000 // below -100: no measurement
    property bool swing: false
    readonly property var shown: AirConditioners.display(temperature, fan, mode, off, realTemp, swing)
    readonly property real unit: Math.min(width, height)
    // The bands share the height 1 : 3 : 1 and the middle band's sides and
    // centre its width 2 : 1 : 2 (the layouts divide by preferred size when
    // every cell fills).
    readonly property int middleBandShare: 3
    readonly property int sideShare: 2

    objectName: "acLcdView"
    radius: Metrics.radius
    color: Theme.surfaceRaised
    border.color: Theme.divider
    border.width: Metrics.hairline
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    function tint(lit) { return lit ? Theme.onSurface : Theme.divider }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: 0

        // Mode band
        RowLayout {
            objectName: "acLcdModeBand"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            spacing: 0
            Text {
                text: Loc.s.acMode
                font.bold: true
                font.pixelSize: Metrics.fontSmall
                color: Theme.onSurface
            }
            Item { Layout.fillWidth: true }
            ToolkitIcon {
                objectName: "acLcdModeCool"
                name: "snowflake"
                size: Metrics.iconBox
                color: lcd.tint(lcd.shown.litMode === 1)
            }
            Item { Layout.fillWidth: true }
            ToolkitIcon {
                objectName: "acLcdModeDry"
                name: "waterDrop"
                size: Metrics.iconBox
                color: lcd.tint(lcd.shown.litMode === 2)
            }
            Item { Layout.fillWidth: true }
            Picture {
                objectName: "acLcdModeFan"
                Layout.preferredWidth: Metrics.iconBox
                Layout.preferredHeight: Metrics.iconBox
                name: "Reload"
                size: Metrics.iconBox
                color: lcd.tint(lcd.shown.litMode === 3)
            }
            Item { Layout.fillWidth: true }
            ToolkitIcon {
                objectName: "acLcdModeHeat"
                name: "sun"
                size: Metrics.iconBox
                color: lcd.tint(lcd.shown.litMode === 4)
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "acLcdModeAuto"
                text: Loc.s.acAuto
                font.bold: true
                font.pixelSize: Metrics.fontSmall
                color: lcd.tint(lcd.shown.litMode === 0)
            }
        }

        // Middle band: room temperature, set point, swing and unit
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: lcd.middleBandShare
            spacing: Metrics.spacing

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: lcd.sideShare
                Rectangle {
                    objectName: "acLcdRealTemp"
                    visible: lcd.shown.realTemp !== ""
                    anchors.centerIn: parent
                    width: parent.width
                    height: Math.min(parent.height, width)
                    radius: Metrics.radius
                    color: Theme.onSurface
                    Column {
                        anchors.centerIn: parent
                        spacing: Metrics.spacing / 2
                        Picture {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "Temperature"
                            size: Metrics.iconBox
                            color: Theme.surface
                        }
                        Text {
                            objectName: "acLcdRealTempText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: lcd.shown.realTemp
                            font.family: Theme.sevenSegmentFamily
                            font.pixelSize: Metrics.fontSmall
                            color: Theme.surface
                        }
                    }
                }
            }
            Text {
                objectName: "acLcdSetPoint"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: lcd.sideShare
                text: lcd.shown.setPoint
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: Metrics.fontCaption
                font.pixelSize: Metrics.fontDisplay * 2
                font.family: Theme.sevenSegmentFamily
                color: Theme.onSurface
            }
            Column {
                objectName: "acLcdUnitColumn"
                visible: lcd.shown.unitColumn
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                spacing: Metrics.spacing
                ToolkitIcon {
                    objectName: "acLcdSwing"
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "airFlow"
                    size: Metrics.iconBox
                    color: lcd.tint(lcd.shown.swingLit)
                }
                Text {
                    objectName: "acLcdUnit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: lcd.shown.unit
                    font.pixelSize: Metrics.fontLarge
                    color: Theme.onSurface
                }
            }
        }

        // Fan band
        RowLayout {
            objectName: "acLcdFanBand"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            spacing: 0
            Text {
                text: Loc.s.acFan
                font.bold: true
                font.pixelSize: Metrics.fontSmall
                color: Theme.onSurface
            }
            Repeater {
                model: 4
                delegate: RowLayout {
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "acLcdFan" + index
                        text: index === 0 ? Loc.s.acAuto : String(index)
                        font.bold: true
                        font.family: index === 0 ? Qt.application.font.family : Theme.sevenSegmentFamily
                        font.pixelSize: Metrics.fontSmall
                        color: lcd.tint(lcd.shown.litFan === index)
                    }
                }
            }
        }
    }
}
