import QtQuick
import Quorvel.items
// The tile content of fan coils, thermostatic controllers and air
// conditioners: the mode (sun heating, snowflake cooling) over the fan, which
// turns once a second while the unit runs (FanCoilFace), and the middle of
// the wanted band.
// The room temperature shows in the dialog only.
//   FanCoilView { item: itemObject }
Item {
    id: root
    property FanCoilObject item

    objectName: "fanCoilView"

    // The mode over the fan in the first quarter (the first in the reading
    // direction), each centred in its half, drawn as one item that also
    // reads the state once per report; the band's middle in the rest.
    // Placed without layout items: a region draws many of these tiles.
    FanCoilFace {
        id: face
        objectName: "fanCoilFace"
        width: root.width
        height: root.height
        item: root.item
        mirrored: LayoutMirroring.enabled
        coolColor: Theme.accent
        heatColor: Theme.warning
        fanColor: Theme.textColor
    }
    Text {
        objectName: "fanCoilMiddle"
        textFormat: Text.PlainText
        x: LayoutMirroring.enabled ? 0 : root.width / 4
        width: root.width * 3 / 4
        height: root.height
        text: face.middle + "°"
        font.family: Theme.sevenSegmentFamily
        font.bold: true
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, Theme.sevenSegmentFamily, true, root.width * 3 / 4, root.height,
                                             Metrics.fontDisplay * 2, Metrics.fontCaption)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.textColor
        opacity: 190 / 255
    }
}
