import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The presence or absence levels of a tunable-white light's sensor link: the
// brightness on a ring (the level picture and the value in its middle) and
// the temperature on the scale slider. "Ok" closes, then result(br, temp);
// closing it otherwise answers nothing.
//   Component { id: zelLightPickerDialog; ZelLightPickerDialog { onResult: (br, temp) => { ... } } }
//   DialogHost.show(zelLightPickerDialog, anItem, {title: t, br: 0, temp: 100})
BaseDialogStructure {
    id: d
    property real br: 100
    property real temp: 100
    signal result(real br, real temp)

    objectName: "zelLightPickerDialog"
    sizeRow: DialogSizes.ZelLightPicker

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        DimmerRing {
            id: ring
            objectName: "zelLightPickerRing"
            Layout.fillWidth: true
            Layout.fillHeight: true
            level: d.br
            lamp: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "ZelLightMax"
                    size: Math.min(parent.height, Metrics.lampPicture)
                }
            }
            onValueChanged: if (dragging) d.br = value
            onReleased: function(value) { d.br = value }
        }
        TemperatureSlider {
            objectName: "zelLightPickerTemperature"
            Layout.fillWidth: true
            trackHeight: Metrics.trackWide
            value: d.temp
            onMoved: d.temp = value
        }
        DialogStyledButton {
            objectName: "zelLightPickerOk"
            Layout.alignment: Qt.AlignHCenter
            text: Loc.s.ok
            buttonStyle: Theme.accentButtonStyle
            onClicked: {
                d.close()
                d.result(d.br, d.temp)
            }
        }
    }
}
