import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The application's version, left to right in every language.
Label {
    objectName: "versionWidget"
    text: Statics.appVersion
    textFormat: Text.PlainText
    color: Theme.onSurface
    font.pixelSize: Metrics.fontBody
    horizontalAlignment: Text.AlignLeft
    LayoutMirroring.enabled: false
}
