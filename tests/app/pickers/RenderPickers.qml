import QtQuick
import Quorvel

// The keypad, the week view, the hue-ring picker and an open expandable
// section side by side, for the render check.
Item {
    id: root
    width: 1000
    height: 640
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }

    Keypad {
        objectName: "renderKeypad"
        x: 20
        y: 20
        width: 300
        height: 420
        length: 5
        Component.onCompleted: text = "12345"
    }

    WeekView {
        objectName: "renderWeekRow"
        x: 20
        y: 480
        width: 420
        height: 56
        days: 65
        editable: true
    }

    WeekView {
        objectName: "renderWeekColumn"
        x: 900
        y: 20
        width: 56
        height: 392
        days: 32
        direction: Qt.Vertical
    }

    CircleColorPicker {
        objectName: "renderColorPicker"
        x: 360
        y: 20
        size: Qt.size(300, 300)
        initialColor: ControlRules.fromArgb(0xff2196f3)
    }

    ExpandableSection {
        objectName: "renderSection"
        x: 480
        y: 480
        width: 400
        expand: true
        Component.onCompleted: finish()
        Rectangle {
            width: 400
            height: 100
            radius: Metrics.radius
            color: Theme.surface
            Text {
                anchors.centerIn: parent
                text: Loc.s.enterMobileNumber
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
    }
}
