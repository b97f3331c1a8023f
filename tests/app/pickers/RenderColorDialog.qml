import QtQuick
import Quorvel

// The colour dialog over a plain page, for the render check.
Item {
    id: root
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component { id: colorPickerDialog; ColorPickerDialog {} }
    Component.onCompleted: DialogHost.show(colorPickerDialog, root, {color: ControlRules.fromArgb(0xffff8000)})
}
