import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// One colour on three channel sliders (red, green, blue), confirmed with "Ok".
//   Component { id: colorPickerDialog; ColorPickerDialog { onResult: color => { ... } } }
//   DialogHost.show(colorPickerDialog, anItem, {color: start})
// Every slider change (not only the end of a drag) rounds the slider to a
// whole number and replaces that one channel of `color`; the alpha of the
// starting colour is kept. "Ok" closes, then result(color); closing it
// otherwise answers nothing. The content reads left to right in every
// language (the header follows the language, as every dialog's).
BaseDialogStructure {
    id: d
    property color color: ControlRules.fromArgb(0xff000000)
    signal result(color color)

    readonly property var channels: [
        {key: "red", which: ControlRules.red},
        {key: "green", which: ControlRules.green},
        {key: "blue", which: ControlRules.blue}
    ]

    objectName: "colorPickerDialog"
    title: Loc.s.selectDesiredColor
    sizeRow: DialogSizes.ColorPicker

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Rectangle {
                objectName: "colorPreview"
                anchors.centerIn: parent
                width: Metrics.colourPreview
                height: Metrics.colourPreview
                radius: width / 2
                color: d.color
                border.width: Metrics.hairline
                border.color: Theme.divider
            }
        }

        Repeater {
            model: d.channels
            Slider {
                id: slider
                required property var modelData
                readonly property color tint: ControlRules.channelColor(slider.modelData.which)

                function apply() {
                    d.color = ControlRules.withChannel(d.color, slider.modelData.which, slider.value)
                }

                objectName: "channelSlider_" + slider.modelData.key
                Layout.fillWidth: true
                from: 0
                to: 255
                stepSize: 1
                snapMode: Slider.SnapAlways
                live: true
                Component.onCompleted: value = ControlRules.channel(d.color, slider.modelData.which)
                onMoved: slider.apply()
                onValueChanged: if (slider.pressed) slider.apply()

                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: Metrics.trackThin
                    radius: height / 2
                    color: Theme.textColor36
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: height / 2
                        color: slider.tint
                    }
                }
                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    implicitWidth: Metrics.iconBox
                    implicitHeight: Metrics.iconBox
                    radius: width / 2
                    color: slider.tint
                    border.width: Metrics.outlineWide
                    border.color: Theme.knob
                }
            }
        }

        DialogStyledButton {
            objectName: "colorPickerOk"
            Layout.alignment: Qt.AlignHCenter
            text: Loc.s.ok
            buttonStyle: Theme.accentButtonStyle
            onClicked: {
                d.close()
                d.result(d.color)
            }
        }
    }
}
