import QtQuick
import Quorvel

// The switched light's dialog over its tile, for the render check.
Item {
    id: root
    width: 900
    height: 650
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    ItemMainView { x: 20; y: 20; width: 140; height: 140; item: ItemObjects.forItem(7, 12) }
    Component.onCompleted: DialogHost.open("SwlDialog", {item: ItemObjects.forItem(7, 12)}, root)
}
