import QtQuick
import Quorvel

// A confirmation, for the render check.
Item {
    id: root
    width: 900
    height: 650
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component.onCompleted: DialogHost.open("ConfirmationDialog", {text: Loc.s.pleaseWait + " ?"}, root)
}
