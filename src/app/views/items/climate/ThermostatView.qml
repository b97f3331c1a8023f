import QtQuick
import Quorvel

// The tile content of a thermostat: one row per measured quantity (the
// temperature, the humidity) with its picture and value to one decimal; a
// sensor that measures neither shows the single temperature-and-humidity
// picture.
//   ThermostatView { item: itemObject }
Item {
    id: root
    property ThermostatObject item

    objectName: "thermostatView"

    // The pictures, and the rows the values go in, worked out once on the
    // state: a page makes many of these tiles.
    ThermostatFace {
        id: face
        objectName: "thermostatFace"
        width: root.width
        height: root.height
        item: root.item
        color: Theme.textColor
        spacing: Metrics.spacing / 2
        mirrored: LayoutMirroring.enabled
    }
    Text {
        objectName: "thermostatTemp"
        visible: face.hasTemp
        x: face.textX
        width: face.textWidth
        height: face.rowHeight
        textFormat: Text.PlainText
        text: face.tempText
        color: Theme.textColor
        // Fitted to the box as the face gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, "", false, face.textWidth, face.rowHeight, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        objectName: "thermostatHum"
        visible: face.hasHumidity
        x: face.textX
        y: face.humY
        width: face.textWidth
        height: face.rowHeight
        textFormat: Text.PlainText
        text: face.humText
        color: Theme.textColor
        font.pixelSize: Metrics.fitPixelSize(text, "", false, face.textWidth, face.rowHeight, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
}
