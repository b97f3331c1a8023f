import QtQuick
import Quorvel

// The tile content of a thermostatic controller: the measured quantity's
// picture over a fan that turns once a second while the output is on, and the
// measured value in seven-segment figures in its status colour (grey while
// automatic control is off; green when the value is where it should be;
// yellow while the output works toward it, red when it does not).
//   THControlView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property int power: st !== null ? st.st : 0
    readonly property bool humidity: st !== null && st.isHumidity
    // st 1 starts the fan from rest, st 0 stops it, other values leave it.
    property bool turning: false

    function follow() {
        if (root.power === 1 && !root.turning) {
            fan.rotation = 0
            root.turning = true
        } else if (root.power === 0 && root.turning) {
            root.turning = false
        }
    }

    objectName: "thControlView"
    onPowerChanged: follow()
    Component.onCompleted: follow()

    Row {
        anchors.fill: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Column {
            id: side
            width: root.width / 4
            height: root.height
            Item {
                width: side.width
                height: side.height / 2
                Picture {
                    objectName: "thControlQuantity"
                    anchors.centerIn: parent
                    name: root.humidity ? "Humidity" : "Temperature"
                    size: Math.min(parent.width, parent.height)
                }
            }
            Item {
                width: side.width
                height: side.height / 2
                Picture {
                    id: fan
                    objectName: "thControlFan"
                    anchors.centerIn: parent
                    name: "AirConditionerFan"
                    size: Math.min(parent.width, parent.height)
                    RotationAnimation on rotation {
                        running: root.turning
                        loops: Animation.Infinite
                        from: 0
                        to: 360
                        duration: 1000
                    }
                }
            }
        }
        Text {
            objectName: "thControlValue"
            width: root.width * 3 / 4
            height: root.height
            text: (root.st !== null ? root.st.env : 25).toFixed(1) + (root.humidity ? "%" : "°")
            font.family: Theme.sevenSegmentFamily
            font.bold: true
            font.pixelSize: Metrics.fitPixelSize(text, Theme.sevenSegmentFamily, true, width, height,
                                                 Metrics.fontDisplay * 2, Metrics.fontCaption)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.st !== null ? root.st.color : Theme.off
        }
    }
}
