import QtQuick
import Quorvel

// The hall thermostat's dialog (values and history chart), for the render check.
Item {
    id: root
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component { id: thermostatDialog; ThermostatDialog {} }
    Component.onCompleted: DialogHost.show(thermostatDialog, root, {item: ItemObjects.forItem(9, 60)})
}
