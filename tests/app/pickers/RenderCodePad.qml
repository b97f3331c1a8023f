import QtQuick
import Quorvel

// A code pad over a plain page, for the render check.
Item {
    id: root
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component { id: codePadDialog; CodePadDialog {} }
    Component.onCompleted: DialogHost.show(codePadDialog, root, {length: 4})
}
