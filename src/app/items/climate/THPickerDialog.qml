import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A set point with one decimal on two wheels: the whole number (toward zero)
// from `low` to `high`, ".", the first decimal 0..9, and the unit. Turning the
// whole wheel keeps the fraction with its sign; turning the digit wheel keeps
// the whole part. "Ok" closes, then result(value).
//   Component { id: thPicker; THPickerDialog { onResult: v => { ... } } }
//   DialogHost.show(thPicker, anItem, {humidity: false, value: -3.5, low: -20, high: 150})
BaseDialogStructure {
    id: d
    property bool humidity: false
    property real value: 0
    property int low: 0
    property int high: 100
    signal result(real value)

    readonly property var wheels: Climate.pickerWheels(value)

    objectName: "thPickerDialog"
    title: (humidity ? Loc.s.thControlDesiredHumidity : Loc.s.thControlDesiredTemperature) + " "
    sizeRow: DialogSizes.ThPicker

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            // Numbers read left to right whatever the language.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            PickerWheel {
                id: wholeWheel
                objectName: "thWholeWheel"
                implicitWidth: Metrics.fieldNarrow
                from: d.low
                to: Math.max(d.low, d.high)
                value: Math.max(d.low, Math.min(d.high, d.wheels[0]))
                delegate: Label {
                    text: modelData
                    color: Tumbler.displacement === 0 ? Theme.danger : Theme.textColor
                    font.family: Theme.sevenSegmentFamily
                    font.pixelSize: Metrics.fontWheel
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (wholeWheel.visibleItemCount / 2)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onMoved: function(v) { d.value = Climate.pickerWithInteger(d.value, v) }
            }
            Label {
                text: "."
                color: Theme.textColor
                font.family: Theme.sevenSegmentFamily
                font.pixelSize: Metrics.fontWheel
            }
            PickerWheel {
                id: digitWheel
                objectName: "thDigitWheel"
                implicitWidth: Metrics.listRow
                from: 0
                to: 9
                value: d.wheels[1]
                delegate: Label {
                    text: modelData
                    color: Tumbler.displacement === 0 ? Theme.danger : Theme.textColor
                    font.family: Theme.sevenSegmentFamily
                    font.pixelSize: Metrics.fontWheel
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (digitWheel.visibleItemCount / 2)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onMoved: function(v) { d.value = Climate.pickerWithDigit(d.value, v) }
            }
            Label {
                text: d.humidity ? "%" : "°C"
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
            }
        }
        DialogStyledButton {
            objectName: "thPickerOk"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Metrics.fieldWidth
            text: Loc.s.ok
            onClicked: {
                var v = d.value
                d.close()
                d.result(v)
            }
        }
    }
}
