import QtQuick
import QtQuick.Controls
import Quorvel

// The value over a slider's handle while the slider is pressed. It stays
// inside the content of the dialog around it: above the handle where there
// is room below the dialog's title, else below the handle.
//   Slider { id: s; SliderBubble { slider: s; text: Math.round(s.value) } }
ToolTip {
    id: bubble
    required property Slider slider

    // The content of the dialog the slider lies in (under its title), if any.
    function contentArea() {
        for (var p = slider; p; p = p.parent)
            if (p.objectName === "dialogContent")
                return p
        return null
    }
    function place() {
        var above = -height - Metrics.spacing
        var area = contentArea()
        var room = area && parent ? parent.mapToItem(area, 0, above).y : 0
        y = room >= 0 ? above : parent.height + Metrics.spacing
    }

    objectName: "sliderBubble"
    parent: slider.handle
    visible: slider.pressed
    delay: 0
    timeout: -1
    onAboutToShow: place()
    onHeightChanged: if (visible) place()
}
