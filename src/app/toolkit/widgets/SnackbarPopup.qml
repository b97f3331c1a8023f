import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The messages of the whole client (REST failures, sign-in steps, saves) at
// the bottom of the window: a title and a message; a newer one replaces the
// one on screen. A popup of its own, stacked above every dialog and its dim
// layer, so that what a dialog's work answers is read over that dialog. It
// takes neither the focus nor Escape from the dialog under it; a tap on it
// puts it away. A waiting message stays until its wait ends.
//   SnackbarPopup {}      // once, in the root view
Popup {
    id: snackbar
    objectName: "snackbar"
    property string title
    property string message
    // The token of the waiting message on screen; 0 for any other.
    property int waitToken: 0
    // Whether it goes by itself after its time (not while it waits).
    readonly property bool timed: snackTimer.running
    readonly property Item window: Overlay.overlay

    parent: Overlay.overlay
    // The overlay is no control: the language's font is bound here.
    font.family: Theme.fontFamily
    z: 1000
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    x: window ? (window.width - width) / 2 : 0
    y: window ? window.height - height - Metrics.pageMargin : 0
    width: window ? Math.min(window.width - 2 * Metrics.padding, Metrics.columnMaxWidth) : 0
    padding: Metrics.padding
    topPadding: Metrics.gapWide
    bottomPadding: Metrics.gapWide
    background: Rectangle {
        radius: Metrics.radiusButton
        color: Theme.surfaceRaised
        border.width: Metrics.hairline
        border.color: Theme.outline
    }
    contentItem: Column {
        spacing: Metrics.gapSmall
        Label {
            objectName: "snackbarTitle"
            width: parent.width
            visible: text.length > 0
            text: snackbar.title
            color: Theme.onSurface
            font.bold: true
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "snackbarMessage"
            width: parent.width
            text: snackbar.message
            color: Theme.onSurface
            font.pixelSize: Metrics.fontSmall
            wrapMode: Text.WordWrap
        }
    }
    TapHandler { onTapped: snackbar.close() }

    Timer {
        id: snackTimer
        interval: 4000
        onTriggered: snackbar.close()
    }
    Connections {
        target: Snackbars
        function onShown(title, message, displayMs) {
            snackbar.title = title
            snackbar.message = message.trim()
            snackbar.waitToken = 0
            snackTimer.interval = displayMs > 0 ? displayMs : 4000
            snackTimer.restart()
            snackbar.open()
        }
        function onWaiting(token) {
            snackbar.waitToken = token
            snackTimer.stop()
        }
        function onEnded(token) {
            if (snackbar.waitToken === token) {
                snackbar.waitToken = 0
                snackbar.close()
            }
        }
    }
}
