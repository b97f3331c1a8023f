import QtQuick
import Quorvel

// The plain page the messages, inbox, help, settings and log dialogs are
// drawn over in the render check (the test opens each over it).
Item {
    id: root
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
}
