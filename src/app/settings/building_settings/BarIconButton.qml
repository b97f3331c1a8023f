import QtQuick
import QtQuick.Controls
import Quorvel.settings

// A picture button of a dialog's left bar; `turns` spins the picture once
// from the start (refresh icons).
ToolButton {
    id: b
    property string picture
    property color tint: Theme.textColor
    property string tip
    width: Metrics.dialogButton
    height: Metrics.dialogButton
    function spin() {
        turn.stop()
        pic.rotation = 0
        turn.start()
    }
    contentItem: Item {
        Picture {
            id: pic
            anchors.centerIn: parent
            name: b.picture
            size: Metrics.iconMedium
            color: b.tint
            RotationAnimator on rotation {
                id: turn
                running: false
                from: 0
                to: 360
                duration: 1500
            }
        }
    }
    HoverTip { text: b.tip }
}
