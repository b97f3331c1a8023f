import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

// MyApp: the root view. Persian and right-to-left unless the stored language
// says otherwise, dark toolkit theme, one page stack that follows the Router.
// Flickable, ListView and friends accept mouse drags by default in Qt Quick,
// so every list and page can be dragged with the mouse as with a finger.
ApplicationWindow {
    id: app
    objectName: "MyApp"
    width: 1280
    height: 800
    visible: true
    title: "Quorvel"
    color: Theme.buildingBackground

    font.family: Theme.fontFamily
    locale: Qt.locale(Loc.language)
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Material.theme: Material.Dark
    Material.background: Theme.buildingBackground
    Material.foreground: Theme.textColor
    Material.accent: Material.Indigo

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        initialItem: Router.pageUrl(Router.current)
    }

    // The Router can be driven from anywhere (services, timers); the stack follows.
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
        function onPopped() { stack.pop() }
    }
}
