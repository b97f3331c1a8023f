import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A raised button in one of the theme's button styles (the dialogs' "Ok",
// "Cancel", "Understand" and picker rows).
//   DialogStyledButton { text: Loc.s.ok; buttonStyle: Theme.accentButtonStyle; onClicked: ... }
Button {
    id: control
    property var buttonStyle: Theme.simpleButtonStyle
    property real fontPixelSize: Metrics.fontBody

    font.pixelSize: fontPixelSize
    opacity: enabled ? 1 : 0.45
    contentItem: Label {
        text: control.text
        font: control.font
        color: control.buttonStyle.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontFitFloor
        elide: Text.ElideNone
    }
    background: Rectangle {
        implicitWidth: Metrics.buttonWidth
        implicitHeight: Metrics.buttonHeight
        radius: control.buttonStyle.radius !== undefined ? control.buttonStyle.radius : Metrics.radiusButton
        color: control.down ? Qt.darker(control.buttonStyle.background, 1.25) : control.buttonStyle.background
        border.width: control.buttonStyle.hasBorder ? 1 : 0
        border.color: control.buttonStyle.borderColor
    }
}
