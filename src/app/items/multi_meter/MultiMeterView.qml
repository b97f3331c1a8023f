import QtQuick
import Quorvel.items
// The multimeter's tile content: a radial gauge from 0 to the reported
// maximum display, a 240-degree arc open at the bottom (150 to 30 degrees,
// clockwise from the rightward horizontal), a band in the colour of the
// quantity, the needle at the reported value (held at the nearer end outside
// the scale, at the start when the scale has no length) and, in the tile
// only, the scale's numbers inside the ticks and the value with two decimals
// and its unit. In a thumbnail it shows the band and the needle only.
// Transparent behind its scale. The gauge and the value are one drawn item
// (GaugeDial): a region cell makes many tiles.
//   MultiMeterView { item: itemObject }
Item {
    id: root
    property MultiMeterObject item
    // Inside a thumbnail (ItemThumbnailView) the gauge is drawn bare.
    property bool thumbnail: false
    // The dial's geometry, from the root's size (given before the bindings
    // run, so that nothing here is worked out twice).
    readonly property real radius: Math.min(width, height) / 2 * 0.95
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property alias tickInner: dial.tickInner

    objectName: "multiMeterView"
    // The same in every language: every part is placed by its coordinates
    // or centred, so no mirroring of their own is needed.

    Component.onCompleted: root.thumbnail = MeterRules.insideThumbnail(root)

    GaugeDial {
        id: dial
        objectName: "gaugeDial"
        width: root.width
        height: root.height
        thumbnail: root.thumbnail
        fraction: root.item === null ? 0 : root.item.gaugeFraction
        scaleLabels: root.item === null ? MeterRules.emptyScale : root.item.scaleLabels
        bandColor: root.item === null ? Theme.danger
                   : root.item.colourRole === "warning" ? Theme.warning
                   : root.item.colourRole === "accent" ? Theme.accent : Theme.danger
        axisColor: Theme.textColor36
        textColor: Theme.textColor
        fontFamily: Theme.fontFamily
        labelPixelSize: Math.max(Metrics.fontCaption * 0.75, Math.min(Metrics.fontCaption, root.radius * 0.3))
        // The value with two decimals and its unit, fitted to its box.
        label: root.item === null ? "" : root.item.label
        metrics: Metrics
    }
}
