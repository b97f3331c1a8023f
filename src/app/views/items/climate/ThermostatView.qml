import QtQuick
import Quorvel

// The tile content of a thermostat: one row per measured quantity (the
// temperature, the humidity) with its picture and value to one decimal; a
// sensor that measures neither shows the single temperature-and-humidity
// picture.
//   ThermostatView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property bool hasTemp: st !== null && st.hasTemp
    readonly property bool hasHumidity: st !== null && st.hasHumidity
    readonly property int rows: (hasTemp ? 1 : 0) + (hasHumidity ? 1 : 0)

    objectName: "thermostatView"

    Picture {
        objectName: "thermostatNothing"
        visible: root.rows === 0
        anchors.centerIn: parent
        size: Math.min(root.width, root.height)
        // Not loaded while it does not show.
        name: visible ? "TempHumidity" : ""
    }
    // The temperature's row over the humidity's, each the picture then the
    // value in the reading direction, placed by hand: a column, a repeater
    // and two rows cost each tile of a page four objects.
    readonly property real rowHeight: rows > 0 ? height / rows : 0
    readonly property real spacing: Metrics.spacing / 2
    readonly property real pictureSize: Math.min(rowHeight * 0.8, width / 3)
    readonly property real textWidth: width * 2 / 3 - spacing
    readonly property bool mirrored: LayoutMirroring.enabled
    // Where an anchor centres a side of `side` in `extent` (on a whole pixel).
    function centred(extent, side) {
        return (Math.trunc(extent) % 2 ? (extent + 1) / 2 : extent / 2)
                - (Math.trunc(side) % 2 ? (side + 1) / 2 : side / 2)
    }

    Picture {
        visible: root.hasTemp
        x: root.mirrored ? root.width - width : 0
        y: root.centred(root.rowHeight, height)
        name: visible ? "Temperature" : ""
        size: root.pictureSize
    }
    Text {
        objectName: "thermostatTemp"
        visible: root.hasTemp
        x: root.mirrored ? root.width - root.pictureSize - root.spacing - width : root.pictureSize + root.spacing
        width: root.textWidth
        height: root.rowHeight
        textFormat: Text.PlainText
        text: (root.st !== null ? root.st.temp : 0).toFixed(1)
        color: Theme.textColor
        font.pixelSize: Metrics.fitPixelSize(text, "", false, width, height, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
    Picture {
        visible: root.hasHumidity
        x: root.mirrored ? root.width - width : 0
        y: (root.hasTemp ? root.rowHeight : 0) + root.centred(root.rowHeight, height)
        name: visible ? "Humidity" : ""
        size: root.pictureSize
    }
    Text {
        objectName: "thermostatHum"
        visible: root.hasHumidity
        x: root.mirrored ? root.width - root.pictureSize - root.spacing - width : root.pictureSize + root.spacing
        y: root.hasTemp ? root.rowHeight : 0
        width: root.textWidth
        height: root.rowHeight
        textFormat: Text.PlainText
        text: (root.st !== null ? root.st.hum : 0).toFixed(1)
        color: Theme.textColor
        font.pixelSize: Metrics.fitPixelSize(text, "", false, width, height, Metrics.fontHeadline,
                                             Metrics.fontCaption)
        verticalAlignment: Text.AlignVCenter
    }
}
