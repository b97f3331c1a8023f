import QtQuick
import Quorvel

// The tile content of an evaporative cooler: the pump background (water on
// while the pump runs) with the fan on top, one turn a second when fast and
// every two seconds when slow. A report of st 1 starts the fan from its rest
// position; any other st stops it.
//   WacView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property int power: st !== null ? st.st : 0
    readonly property int period: st !== null ? st.turnPeriod : 2000
    property bool turning: false

    function follow() {
        if (root.power === 1) {
            fan.rotation = 0
            root.turning = true
        } else {
            root.turning = false
        }
    }

    objectName: "wacView"
    onPowerChanged: follow()
    Component.onCompleted: follow()
    Connections {
        target: root.item
        function onUpdated() { root.follow() }
    }

    Picture {
        objectName: "wacBackground"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height)
        name: root.st !== null && root.st.pump !== 0 ? "CoolerBackgroundOn" : "CoolerBackgroundOff"
        color: root.st !== null && root.st.pump !== 0 ? Theme.accent : Theme.muted
        opacity: 0.45
    }
    Picture {
        id: fan
        objectName: "wacFan"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.6
        name: "CoolerFan"
        color: root.power === 1 ? Theme.on : Theme.textColor
        RotationAnimation on rotation {
            running: root.turning
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: root.period
        }
    }
}
