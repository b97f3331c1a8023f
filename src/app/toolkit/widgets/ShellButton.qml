import QtQuick
import QtQuick.Controls
import Quorvel.toolkit
// A raised button of the start pages in one of the palette's button styles:
//   ShellButton { text: Loc.s.retry; buttonStyle: Theme.accentButtonStyle }
// (rounded corners, the style's background, text colour and padding).
Button {
    id: button
    property var buttonStyle: Theme.simpleButtonStyle

    padding: Math.max(buttonStyle.padding, Metrics.gap)
    leftPadding: Metrics.gapButton
    rightPadding: Metrics.gapButton
    opacity: enabled ? 1 : 0.5
    font.pixelSize: Metrics.fontBody

    background: Rectangle {
        implicitHeight: Metrics.buttonHeight
        implicitWidth: Metrics.buttonWidthWide
        radius: button.buttonStyle.radius
        color: button.buttonStyle.background
        border.width: button.buttonStyle.hasBorder ? 1 : 0
        border.color: button.buttonStyle.borderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.buttonStyle.textColor
            opacity: button.down ? 0.16 : button.hovered ? 0.08 : 0
        }
    }
    contentItem: Label {
        text: button.text
        font: button.font
        color: button.buttonStyle.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
