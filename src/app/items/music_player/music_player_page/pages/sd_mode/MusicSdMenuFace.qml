import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A square button's face: a picture over a short text.
ColumnLayout {
    id: face
    property string picture
    property string text
    property color tint: Theme.textColor
    spacing: Metrics.gapTiny
    Picture {
        Layout.alignment: Qt.AlignHCenter
        name: face.picture
        size: Metrics.iconBox
        color: face.tint
    }
    Label {
        Layout.fillWidth: true
        text: face.text
        color: face.tint
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Metrics.fontCaption
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontFitFloor
    }
}
