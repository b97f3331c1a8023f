import QtQuick
import Quorvel

// A mobile-number pad over a plain page, for the render check.
Item {
    id: root
    width: 900
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component { id: mobilePadDialog; MobilePadDialog {} }
    Component.onCompleted: DialogHost.show(mobilePadDialog, root, {})
}
