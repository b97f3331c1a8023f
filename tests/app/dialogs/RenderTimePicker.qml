import QtQuick
import Quorvel

// The time picker with every wheel, for the render check.
Item {
    id: root
    width: 900
    height: 650
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component { id: persianTimePickerDialog; PersianTimePickerDialog {} }
    Component.onCompleted: DialogHost.show(persianTimePickerDialog, root,
                                           {time: DialogRules.timeFromMilliseconds(93784020),
                                            hasDay: true, hasMilliSecond: true})
}
