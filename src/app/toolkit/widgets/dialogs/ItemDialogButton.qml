import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// The full-width button row of item dialog pages: either a ready `child` row,
// or an icon (in a 35 x 35 box), the text centred in the rest and an optional
// `trailing` control. Without an `action` it is shown disabled.
//   ItemDialogButton { icon: Picture { name: "Clock" }; text: "Schedules"; action: function() { ... } }
Control {
    id: b
    property string text
    property Item icon: null
    property Item child: null
    property Item trailing: null
    property var action: null
    property var buttonStyle: Theme.simpleButtonStyle

    objectName: "itemDialogButton"
    width: parent ? parent.width : implicitWidth
    enabled: action !== null && action !== undefined
    opacity: enabled ? 1 : 0.45
    topPadding: Metrics.gapNarrow
    bottomPadding: Metrics.gapNarrow
    leftPadding: Metrics.spacing
    rightPadding: Metrics.spacing

    // Pressed look while held; the action runs on release over the button.
    // Below the content, so a trailing control takes its own presses.
    MouseArea {
        id: press
        z: -1
        anchors.fill: parent
        enabled: b.enabled
        onClicked: if (b.action) b.action()
    }

    background: Rectangle {
        implicitHeight: Metrics.rowHeight
        radius: b.buttonStyle.radius !== undefined ? b.buttonStyle.radius : Metrics.radiusButton
        color: press.pressed ? Qt.darker(b.buttonStyle.background, 1.25) : b.buttonStyle.background
    }
    contentItem: Item {
        implicitHeight: Math.max(Metrics.iconButton, row.implicitHeight)
        Item {
            id: childBox
            anchors.fill: parent
            visible: b.child !== null
            Component.onCompleted: if (b.child) { b.child.parent = childBox; b.child.anchors.fill = childBox }
        }
        RowLayout {
            id: row
            anchors.fill: parent
            visible: b.child === null
            Item {
                id: iconBox
                Layout.preferredWidth: Metrics.iconButton
                Layout.preferredHeight: Metrics.iconButton
                Component.onCompleted: if (b.icon) { b.icon.parent = iconBox; b.icon.anchors.centerIn = iconBox }
            }
            Label {
                Layout.fillWidth: true
                text: b.text
                color: b.buttonStyle.textColor
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideRight
            }
            Item {
                id: trailingBox
                visible: b.trailing !== null
                Layout.preferredWidth: b.trailing ? b.trailing.implicitWidth : 0
                Layout.preferredHeight: Metrics.iconButton
                Component.onCompleted: if (b.trailing) { b.trailing.parent = trailingBox; b.trailing.anchors.centerIn = trailingBox }
            }
        }
    }
}
