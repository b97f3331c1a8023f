import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

// What the root window holds: one page stack that follows the Router, the
// way back, the snackbar of the whole client and the window's theme, font
// and locale. Loaded by the root window (Main.qml) once it is on screen; it
// reads right to left as the window does.
// Flickable, ListView and friends accept mouse drags by default in Qt Quick,
// so every list and page can be dragged with the mouse as with a finger.
Control {
    id: content
    objectName: "appContent"
    focus: true
    padding: 0

    // The controls of the pages take these from here; the dialogs, drawn in
    // the window's overlay beside this item, bind the font themselves and
    // take the theme and the reading direction from the window.
    font.family: Theme.fontFamily
    locale: Qt.locale(Loc.language)

    // The style's colours are the window's, so that the dialogs in its
    // overlay take them as the pages do.
    readonly property QtObject windowStyle: Window.window ? Window.window.Material : null
    Binding {
        target: content.windowStyle
        property: "theme"
        value: Theme.isDark ? Material.Dark : Material.Light
    }
    Binding {
        target: content.windowStyle
        property: "background"
        value: Theme.buildingBackground
    }
    Binding {
        target: content.windowStyle
        property: "foreground"
        value: Theme.textColor
    }
    Binding {
        target: content.windowStyle
        property: "accent"
        value: Theme.accent
    }

    // Back, the way a person asks for it: Escape, Alt+Left (and a phone's
    // back key) while no popup is open, or the mouse's back button. A page
    // with a way back of its own (goBack()) takes it; a page pushed outside
    // the Router leaves the stack; otherwise the Router drops its top route.
    // The first page stays. A popup takes Escape first: it closes itself.
    function goBack() {
        var page = stack.currentItem
        if (stack.busy || stack.depth < 2)
            return false
        if (page && typeof page.goBack === "function") {
            page.goBack()
            return true
        }
        if (stack.depth > Router.depth) {
            stack.pop()
            return true
        }
        return Router.pop()
    }
    function isBackKey(event) {
        if (event.key === Qt.Key_Back)
            return true
        if (event.key === Qt.Key_Escape)
            return (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier | Qt.MetaModifier)) === 0
        return event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier) !== 0
    }

    FocusMark {}
    ToolTipColours {}

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        initialItem: Router.pageUrl(Router.current)
        focus: true
    }
    // Keys that no control of the page took end here (the stack, or this
    // item, keeps the focus when nothing inside has it).
    Keys.onPressed: function(event) {
        if (content.isBackKey(event) && content.goBack())
            event.accepted = true
    }
    // The mouse's back button anywhere over the pages (the other buttons pass
    // through: this area takes nothing else).
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 50
        acceptedButtons: Qt.BackButton
        onClicked: content.goBack()
    }

    // A music board's Bluetooth pairing request opens its dialog over this window.
    BluetoothRequestPresenter { objectName: "bluetoothRequests" }

    // Messages of the whole client, above every dialog.
    SnackbarPopup {}

    // The Router can be driven from anywhere (services, timers); the stack follows.
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
        function onPopped() { stack.pop() }
    }
}
