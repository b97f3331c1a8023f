import QtQuick
import QtQuick.Controls
import Quorvel

// The page through which the region view and the music play bar open their
// dialogs: the built page grows from nothing to full size (linear) while it
// fades in (ease-out), 500 ms, and the same backwards on closing. The page
// below stays drawn under the modal scrim of every dialog; a tap on it does
// not close the route, Escape does.
//   DialogHost.open("HeroDialogRoute", {builder: regionDialogComponent}, anItem)
ModalPopup {
    id: route
    // The Component that builds the route's page.
    property Component builder
    readonly property Item page: loader.item as Item

    objectName: "heroDialogRoute"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: Overlay.overlay ? Overlay.overlay.width : 0
    height: Overlay.overlay ? Overlay.overlay.height : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Item {}

    contentItem: Item {
        Loader {
            id: loader
            objectName: "heroPage"
            anchors.fill: parent
            sourceComponent: route.builder
            transformOrigin: Item.Center
        }
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { target: loader; property: "scale"; from: 0; to: 1; duration: 500; easing.type: Easing.Linear }
            NumberAnimation { target: loader; property: "opacity"; from: 0; to: 1; duration: 500; easing.type: Easing.OutCubic }
        }
    }
    exit: Transition {
        ParallelAnimation {
            NumberAnimation { target: loader; property: "scale"; from: 1; to: 0; duration: 500; easing.type: Easing.Linear }
            NumberAnimation { target: loader; property: "opacity"; from: 1; to: 0; duration: 500; easing.type: Easing.InCubic }
        }
    }
}
