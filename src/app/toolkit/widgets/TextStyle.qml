import QtQuick
import Quorvel.toolkit

// A text's colour and font as one value, for widgets that take the style of
// each of their texts from their caller:
//   timeStyle: TextStyle { color: Theme.muted; font.pixelSize: Metrics.fontCaption }
QtObject {
    property color color: Theme.textColor
    property font font: Qt.font({family: Theme.fontFamily, pixelSize: Metrics.fontBody})
}
