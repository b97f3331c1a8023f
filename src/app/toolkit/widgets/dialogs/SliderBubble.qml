import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The value over a slider's handle while the slider is pressed. It stays
// inside the content of the dialog around it: above the handle where there
// is room below the dialog's title, else below the handle.
//   Slider { id: s; SliderBubble { slider: s; text: Math.round(s.value) } }
Item {
    id: root
    property Slider slider: null
    property alias text: bubble.text

    // The content of the dialog the slider lies in (under its title), if any.
    function contentArea() {
        for (var p = slider; p; p = p.parent)
            if (p.objectName === "dialogContent")
                return p
        return null
    }

    ToolTip {
        id: bubble
        function place() {
            var above = -height - Metrics.spacing
            var area = root.contentArea()
            var room = area && parent ? parent.mapToItem(area, 0, above).y : 0
            y = room >= 0 || !parent ? above : parent.height + Metrics.spacing
        }

        objectName: "sliderBubble"
        parent: root.slider ? root.slider.handle : null
        visible: root.slider !== null && root.slider.pressed
        delay: 0
        timeout: -1
        onAboutToShow: place()
        onHeightChanged: if (visible) place()
    }
}
