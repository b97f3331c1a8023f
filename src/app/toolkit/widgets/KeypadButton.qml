import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// One digit key of the keypad: a flat key showing its digit, as large as
// the key allows.
//   KeypadButton { label: "7"; onPressedDigit: (digit) => keypad.setOnClickListener(digit) }
AbstractButton {
    id: key
    property string label
    signal pressedDigit(string digit)

    objectName: "keypadKey_" + label
    focusPolicy: Qt.NoFocus
    onClicked: pressedDigit(label)

    background: Rectangle {
        radius: Metrics.radiusMedium
        color: key.down ? Theme.divider : "transparent"
    }
    contentItem: Label {
        text: key.label
        color: Theme.textColor
        font.pixelSize: Metrics.fontDisplay
        fontSizeMode: Text.Fit
        minimumPixelSize: Metrics.fontCaption
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
