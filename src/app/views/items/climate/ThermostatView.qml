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
    // The state is read once: each read builds it anew in C++.
    readonly property thermostatState st: item !== null ? item.state : noState
    property thermostatState noState
    readonly property bool hasTemp: item !== null && st.hasTemp
    readonly property bool hasHumidity: item !== null && st.hasHumidity
    readonly property int rows: (hasTemp ? 1 : 0) + (hasHumidity ? 1 : 0)

    objectName: "thermostatView"

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "thermostatNothing"
        visible: root.rows === 0
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
        fillMode: Image.PreserveAspectFit
        // Not loaded while it does not show.
        source: visible ? Pictures.icon("TempHumidity", Theme.textColor) : ""
    }
    // The temperature's row over the humidity's, each the picture then the
    // value in the reading direction, placed by hand: a column, a repeater
    // and two rows cost each tile of a page four objects.
    readonly property real rowHeight: rows > 0 ? height / rows : 0
    readonly property real spacing: Metrics.spacing / 2
    readonly property real pictureSize: Math.min(rowHeight * 0.8, width / 3)
    readonly property real textWidth: width * 2 / 3 - spacing
    readonly property bool mirrored: LayoutMirroring.enabled
    // Where an anchor would centre a picture in its row (on a whole pixel),
    // worked out once for both rows.
    readonly property real pictureY: (Math.trunc(rowHeight) % 2 ? (rowHeight + 1) / 2 : rowHeight / 2)
                                     - (Math.trunc(pictureSize) % 2 ? (pictureSize + 1) / 2 : pictureSize / 2)
    readonly property size pictureSource: Qt.size(Math.ceil(pictureSize * 2), Math.ceil(pictureSize * 2))

    Image {
        visible: root.hasTemp
        x: root.mirrored ? root.width - width : 0
        y: root.pictureY
        width: root.pictureSize
        height: root.pictureSize
        sourceSize: root.pictureSource
        fillMode: Image.PreserveAspectFit
        source: visible ? Pictures.icon("Temperature", Theme.textColor) : ""
    }
    Text {
        objectName: "thermostatTemp"
        visible: root.hasTemp
        x: root.mirrored ? root.width - root.pictureSize - root.spacing - width : root.pictureSize + root.spacing
        width: root.textWidth
        height: root.rowHeight
        textFormat: Text.PlainText
        text: (root.item !== null ? root.st.temp : 0).toFixed(1)
        color: Theme.textColor
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, "", false, root.textWidth, root.rowHeight, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
    Image {
        visible: root.hasHumidity
        x: root.mirrored ? root.width - width : 0
        y: (root.hasTemp ? root.rowHeight : 0) + root.pictureY
        width: root.pictureSize
        height: root.pictureSize
        sourceSize: root.pictureSource
        fillMode: Image.PreserveAspectFit
        source: visible ? Pictures.icon("Humidity", Theme.textColor) : ""
    }
    Text {
        objectName: "thermostatHum"
        visible: root.hasHumidity
        x: root.mirrored ? root.width - root.pictureSize - root.spacing - width : root.pictureSize + root.spacing
        y: root.hasTemp ? root.rowHeight : 0
        width: root.textWidth
        height: root.rowHeight
        textFormat: Text.PlainText
        text: (root.item !== null ? root.st.hum : 0).toFixed(1)
        color: Theme.textColor
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, "", false, root.textWidth, root.rowHeight, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
}
