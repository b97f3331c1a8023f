import QtQuick
import QtQuick.Controls
import Quorvel.items
// The colour-temperature slider of the tunable-white dialogs: 0 (cool, light
// blue) to 200 (warm, orange) through white at 100, on a thick gradient track
// with a white round thumb, left to right in every language.
//   TemperatureSlider { value: d.temperature; onMoved: d.temperature = value }
Slider {
    id: slider
    property real trackHeight: Metrics.trackHeight

    objectName: "temperatureSlider"
    from: 0
    to: 200
    stepSize: 1
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: slider.trackHeight
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.coolLight }
            GradientStop { position: 0.5; color: Theme.neutralLight }
            GradientStop { position: 1.0; color: Theme.warmLight }
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        implicitWidth: Metrics.iconBox
        implicitHeight: Metrics.iconBox
        radius: width / 2
        color: Theme.knob
        border.width: Metrics.hairline
        border.color: Theme.divider
    }
}
