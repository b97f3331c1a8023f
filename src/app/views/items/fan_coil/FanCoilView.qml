import QtQuick
import Quorvel

// The tile content of fan coils, thermostatic controllers and air
// conditioners: the mode (sun heating, snowflake cooling) over the fan, which
// turns once a second while the unit runs, and the middle of the wanted band.
// The room temperature shows in the dialog only.
//   FanCoilView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property int power: st !== null ? st.st : 0
    readonly property bool cooling: st !== null && st.mode === 1
    // Like the fan tile: st 1 starts the turning from 0, st 0 stops it where
    // it is, other values leave it as it was.
    property bool turning: false

    function follow() {
        if (root.power === 1 && !root.turning) {
            fan.rotation = 0
            root.turning = true
        } else if (root.power === 0 && root.turning) {
            root.turning = false
        }
    }

    objectName: "fanCoilView"
    onPowerChanged: follow()
    Component.onCompleted: follow()

    Row {
        anchors.fill: parent
        // The mode and fan first in the reading direction.
        Column {
            id: side
            width: root.width / 4
            height: root.height
            Item {
                width: side.width
                height: side.height / 2
                ToolkitIcon {
                    objectName: "fanCoilMode"
                    anchors.centerIn: parent
                    name: root.cooling ? "snowflake" : "sun"
                    color: root.cooling ? Theme.accent : Theme.warning
                    size: Math.min(parent.width, parent.height)
                }
            }
            Item {
                width: side.width
                height: side.height / 2
                Picture {
                    id: fan
                    objectName: "fanCoilFan"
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
            objectName: "fanCoilMiddle"
            width: root.width * 3 / 4
            height: root.height
            text: (root.st !== null ? root.st.middle : 25) + "°"
            font.family: Theme.sevenSegmentFamily
            font.bold: true
            font.pixelSize: Metrics.fontDisplay * 2
            fontSizeMode: Text.Fit
            minimumPixelSize: Metrics.fontCaption
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.textColor
            opacity: 190 / 255
        }
    }
}
