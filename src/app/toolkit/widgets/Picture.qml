import QtQuick
import Quorvel.toolkit

// A picture of ImagesList by name, recoloured for the theme:
//   Picture { name: "LampOn"; size: 32 }
// A name without a picture shows the neutral placeholder.
Image {
    id: picture
    property string name
    property color color: Theme.textColor
    property real size: Metrics.iconBox

    width: size
    height: size
    // One write of the whole size: two bindings on its parts cost a page of
    // pictures several milliseconds.
    sourceSize: Qt.size(Math.ceil(size * Metrics.pictureScale), Math.ceil(size * Metrics.pictureScale))
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: name.length > 0 ? Pictures.icon(name, color) : ""
}
