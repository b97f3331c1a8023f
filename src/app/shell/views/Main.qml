import QtQuick
import Quorvel

// MyApp: the root view. A plain window in the pages' colour, on screen at
// once; what it holds (AppContent: the page stack, the controls and their
// style, the snackbar) is made behind it, so that the window does not wait
// for the controls' modules to load before it first shows.
Window {
    id: app
    objectName: "MyApp"
    width: Metrics.windowWidth
    height: Metrics.windowHeight
    visible: true
    title: "Quorvel"
    color: Theme.buildingBackground
    // Persian and right-to-left unless the stored language says otherwise,
    // the pages and the dialogs in the overlay alike.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    // A closing popup hands the focus back to the window's own root item;
    // from there it goes on to the content, as a person expects the keys to
    // reach the page again.
    onActiveFocusItemChanged: {
        if (activeFocusItem === contentItem && content.item)
            content.forceActiveFocus()
    }

    Loader {
        id: content
        anchors.fill: parent
        focus: true
        asynchronous: true
        source: "AppContent.qml"
    }
}
