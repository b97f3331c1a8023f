import QtQuick
import Quorvel.items
// The tile content of a thermostatic controller: the measured quantity's
// picture over a fan that turns once a second while the output is on, and the
// measured value in seven-segment figures in its status colour (grey while
// automatic control is off; green when the value is where it should be;
// yellow while the output works toward it, red when it does not).
//   THControlView { item: itemObject }
Item {
    id: root
    property THControlObject item

    objectName: "thControlView"

    // Drawn as one item that reads the state once per report: a page draws
    // many of these tiles. Left to right in every language.
    THControlFace {
        objectName: "thControlFace"
        width: root.width
        height: root.height
        item: root.item
        theme: Theme
        metrics: Metrics
    }
}
