import QtQuick
import Quorvel.toolkit

// The one backdrop of every modal popup of the client, in both palettes: the
// page behind, blurred, under the theme's scrim. ModalPopup (the base of every
// dialog) takes it as its modal overlay; a popup of another base takes it so:
//   Popup { modal: true; Overlay.modal: ModalScrim {} }
Item {
    id: scrim
    objectName: "modalScrim"

    // What the window shows under its popups (never the overlay itself, which
    // would make the blur see itself). The scrim lives in the overlay.
    function pageBehind(overlay) {
        if (!overlay || !overlay.parent)
            return null
        var kids = overlay.parent.children
        for (var i = 0; i < kids.length; ++i)
            if (kids[i] !== overlay)
                return kids[i]
        return null
    }

    // By its address, not its type: see ModalScrimBlur.
    Loader {
        id: blur
        anchors.fill: parent
        source: "ModalScrimBlur.qml"
    }
    Binding {
        target: blur.item
        property: "behind"
        value: scrim.pageBehind(scrim.parent)
    }
    Rectangle {
        objectName: "modalScrimColour"
        anchors.fill: parent
        color: Theme.scrim
    }
}
