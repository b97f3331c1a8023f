import QtQuick
import Quorvel.items
// The tile content of a thermostat: one row per measured quantity (the
// temperature, the humidity) with its picture and value to one decimal; a
// sensor that measures neither shows the single temperature-and-humidity
// picture.
//   ThermostatView { item: itemObject }
Item {
    id: root
    property ThermostatObject item

    objectName: "thermostatView"

    // The pictures and values, worked out once on the state and drawn as
    // one item: a page makes many of these tiles.
    ThermostatFace {
        objectName: "thermostatFace"
        width: root.width
        height: root.height
        item: root.item
        color: Theme.textColor
        spacing: Metrics.spacing / 2
        metrics: Metrics
        mirrored: LayoutMirroring.enabled
    }
}
