import QtQuick
import Quorvel.items
// The lux meter's tile content: the dial, the pointer turned clockwise by
// lux x 270 / 100 degrees (upright at 0 %, not clamped above 100 %) and the
// level in percent along the bottom, below the dial rather than on its ring.
//   LuxMeterView { item: itemObject }
Item {
    id: root
    property LuxMeterObject item

    objectName: "luxMeterView"

    // Drawn as one item that reads the state once per report: a page makes
    // many of these tiles. The same in every language.
    LuxMeterFace {
        objectName: "luxMeterFace"
        width: root.width
        height: root.height
        item: root.item
        theme: Theme
        metrics: Metrics
    }
}
