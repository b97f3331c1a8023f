import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A whole number on a slider (levels, offsets, counts).
//   Component { id: sliderPickerDialog; SliderPickerDialog { onResult: v => { ... } } }
//   DialogHost.show(sliderPickerDialog, anItem, {title: t, value: 40, min: 0, max: 100})
// The slider has as many steps as the integer part of max (so -20..20 moves by
// 2); every change is rounded (halves away from zero) into `value`. It runs
// left to right in every language. "Ok" closes, then result(value).
BaseDialogStructure {
    id: d
    property int value: 0
    property real min: 0
    property real max: 100
    signal result(int value)

    objectName: "sliderPickerDialog"
    portraitSize: DialogRules.sliderPickerSize(windowSize)
    landscapeSize: DialogRules.sliderPickerSize(windowSize)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        // Levels read left to right whatever the language.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Slider {
            id: slider
            objectName: "pickerSlider"
            Layout.fillWidth: true
            from: d.min
            to: d.max
            stepSize: DialogRules.sliderStep(d.min, d.max)
            snapMode: Slider.SnapAlways
            live: true
            Component.onCompleted: value = d.value
            onMoved: d.value = DialogRules.sliderValue(value, d.min, d.max)
            onValueChanged: if (pressed) d.value = DialogRules.sliderValue(value, d.min, d.max)

            SliderBubble {
                slider: slider
                text: d.value
            }
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: Metrics.trackThin
                radius: height / 2
                color: Theme.textColor36
                // The filled part runs from the minimum's end to the thumb.
                Rectangle {
                    objectName: "pickerSliderFill"
                    x: slider.mirrored ? parent.width - width : 0
                    width: slider.position * parent.width
                    height: parent.height
                    radius: height / 2
                    color: Theme.textColor
                }
            }
        }
        Label {
            objectName: "sliderValueLabel"
            Layout.alignment: Qt.AlignHCenter
            text: d.value
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        DialogStyledButton {
            objectName: "sliderPickerOk"
            Layout.alignment: Qt.AlignHCenter
            text: Loc.s.ok
            buttonStyle: Theme.accentButtonStyle
            onClicked: {
                d.close()
                d.result(d.value)
            }
        }
    }
}
