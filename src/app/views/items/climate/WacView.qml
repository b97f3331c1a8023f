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
    // The state is read once: each read builds it anew in C++.
    readonly property var st: item !== null ? (item.state ?? null) : null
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

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "wacBackground"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
        fillMode: Image.PreserveAspectFit
        source: root.st !== null && root.st.pump !== 0 ? Pictures.icon("CoolerBackgroundOn", Theme.accent)
                                                       : Pictures.icon("CoolerBackgroundOff", Theme.muted)
        opacity: 0.45
    }
    Image {
        id: fan
        objectName: "wacFan"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.6
        height: width
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("CoolerFan", root.power === 1 ? Theme.on : Theme.textColor)
        RotationAnimation on rotation {
            running: root.turning
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: root.period
        }
    }
}
