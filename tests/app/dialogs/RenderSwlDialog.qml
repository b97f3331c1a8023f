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
    Component { id: swlDialog; SwlDialog {} }
    Component.onCompleted: DialogHost.show(swlDialog, root, {item: ItemObjects.forItem(7, 12)})
}
