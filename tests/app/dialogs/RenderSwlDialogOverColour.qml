import QtQuick
import Quorvel

// The switched light's dialog over a strongly coloured page, so that any of
// the page showing through the dialog is seen in its pixels.
Item {
    id: root
    width: 900
    height: 650

    Rectangle { anchors.fill: parent; color: Theme.accent }
    Component { id: swlDialog; SwlDialog {} }
    Component.onCompleted: DialogHost.show(swlDialog, root, {item: ItemObjects.forItem(7, 12)})
}
