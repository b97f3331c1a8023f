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

    // A music board's Bluetooth pairing request opens its dialog over this window.
    BluetoothRequestPresenter { objectName: "bluetoothRequests" }

    // Messages of the whole client (REST failures, sign-in steps, saves) at
    // the bottom of the window: a title and a message; a newer one replaces
    // the one on screen.
    Rectangle {
        id: snackbar
        objectName: "snackbar"
        property string title
        property string message
        z: 100
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: visible ? 24 : -height
        width: Math.min(parent.width - 32, 560)
        height: snackColumn.implicitHeight + 24
        radius: 8
        color: Theme.surfaceRaised
        visible: false
        Column {
            id: snackColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 16
            spacing: 4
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
        Timer {
            id: snackTimer
            interval: 4000
            onTriggered: snackbar.visible = false
        }
        MouseArea {
            anchors.fill: parent
            onClicked: snackbar.visible = false
        }
    }
    Connections {
        target: Snackbars
        function onShown(title, message) {
            snackbar.title = title
            snackbar.message = message.trim()
            snackbar.visible = true
            snackTimer.restart()
        }
    }

    // The Router can be driven from anywhere (services, timers); the stack follows.
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
        function onPopped() { stack.pop() }
    }
}
