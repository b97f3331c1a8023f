import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The picture area of a camera panel: a card that pinches, wheels and drags
// to zoom and pan; reset() brings back the identity transform. No stream is
// drawn: the card stands where a player would.
//   CameraZoomArea { id: zoom; anchors.fill: parent }  zoom.reset(); zoom.identity
Item {
    id: a
    readonly property bool identity: card.scale === 1 && card.x === 0 && card.y === 0
    readonly property real zoom: card.scale
    // The camera kind's picture, in the middle of the card.
    property string picture: "Cctv"
    clip: true

    function reset() {
        card.scale = 1
        card.x = 0
        card.y = 0
    }

    Rectangle {
        id: card
        objectName: "cameraCard"
        width: a.width
        height: a.height
        transformOrigin: Item.Center
        radius: Metrics.radiusMedium
        color: Theme.dialogBackground
        Picture {
            anchors.centerIn: parent
            objectName: "cameraPicture"
            name: a.picture
            size: Math.min(parent.width, parent.height) / 3
            color: Theme.textColor36
        }
    }
    PinchHandler {
        target: card
        minimumScale: 1
        maximumScale: 8
    }
    DragHandler {
        target: card
        enabled: card.scale > 1
    }
    WheelHandler {
        objectName: "cameraWheel"
        target: card
        property: "scale"
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => card.scale = Math.max(1, Math.min(8, card.scale))
    }
}
