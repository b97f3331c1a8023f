import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

// MyApp: the root view. Persian and right-to-left unless the stored language
// says otherwise, dark toolkit theme, one page stack that follows the Router,
// and the snackbar of the whole client.
// Flickable, ListView and friends accept mouse drags by default in Qt Quick,
// so every list and page can be dragged with the mouse as with a finger.
ApplicationWindow {
    id: app
    objectName: "MyApp"
    width: Metrics.windowWidth
    height: Metrics.windowHeight
    visible: true
    title: "Quorvel"
    color: Theme.buildingBackground

    font.family: Theme.fontFamily
    locale: Qt.locale(Loc.language)
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.background: Theme.buildingBackground
    Material.foreground: Theme.textColor
    Material.accent: Theme.accent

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
        // Keys that no control of the page took end here (the stack keeps the
        // focus when nothing inside it has it).
        focus: true
        Keys.onPressed: function(event) {
            if (app.isBackKey(event) && app.goBack())
                event.accepted = true
        }
    }
    // The mouse's back button anywhere over the pages (the other buttons pass
    // through: this area takes nothing else).
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 50
        acceptedButtons: Qt.BackButton
        onClicked: app.goBack()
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
