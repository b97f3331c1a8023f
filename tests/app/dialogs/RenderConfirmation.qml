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
    Component { id: confirmationDialog; ConfirmationDialog {} }
    Component.onCompleted: DialogHost.show(confirmationDialog, root, {text: Loc.s.pleaseWait + " ?"})
}
