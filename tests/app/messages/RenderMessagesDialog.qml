import QtQuick
import Quorvel

// One of the messages, inbox, help, settings or log dialogs over a plain page,
// for the render check: the test names it in `renderDialog` and gives its
// properties in `renderProperties`.
Item {
    id: root
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Component.onCompleted: DialogHost.open(renderDialog, renderProperties, root)
}
