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
        name: "TempHumidity"
    }
    Column {
        anchors.fill: parent
        visible: root.rows > 0
        Repeater {
            model: [
                {shown: root.hasTemp, picture: "Temperature", value: root.st !== null ? root.st.temp : 0, name: "Temp"},
                {shown: root.hasHumidity, picture: "Humidity", value: root.st !== null ? root.st.hum : 0, name: "Hum"}
            ]
            Row {
                visible: modelData.shown
                width: root.width
                height: root.rows > 0 ? root.height / root.rows : 0
                spacing: Metrics.spacing / 2
                Picture {
                    anchors.verticalCenter: parent.verticalCenter
                    name: modelData.picture
                    size: Math.min(parent.height * 0.8, parent.width / 3)
                }
                Text {
                    objectName: "thermostat" + modelData.name
                    width: parent.width * 2 / 3 - parent.spacing
                    height: parent.height
                    text: modelData.value.toFixed(1)
                    color: Theme.textColor
                    font.pixelSize: Metrics.fitPixelSize(text, "", false, width, height, Metrics.fontHeadline,
                                                         Metrics.fontCaption)
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
