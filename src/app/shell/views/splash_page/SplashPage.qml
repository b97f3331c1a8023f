import QtQuick
import QtQuick.Controls
import Quorvel

// Route "/": the first page of every start. Shows the product and its version
// while the session signs in (a guest link from the route parameter "guest",
// else the stored session); the session itself leaves this page. After 20 s
// without that, Retry offers a fresh start (a new splash page, a new sign-in).
Page {
    id: page
    objectName: "SplashPage"
    property string route: "/"
    // The direction of the language also when the page is shown on its own.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    // Content transparent until the first second has passed, then it fades in.
    property bool fade: true
    // After 20 s the progress indicator gives way to Retry.
    property bool retry: false

    background: Rectangle { color: Theme.buildingBackground }

    // The route parameters this page was opened with ({"guest": link id}).
    property var routeArguments: ({})

    // The sign-in starts once the page is on screen; nothing here waits for it.
    Component.onCompleted: {
        routeArguments = Router.arguments
        ShellPages.signIn(routeArguments)
    }

    Timer {
        id: retryTimer
        objectName: "retryTimer"
        interval: 20000
        running: true
        onTriggered: page.retry = true
    }
    Timer {
        id: timer1
        objectName: "fadeTimer"
        interval: 1000
        running: true
        onTriggered: {
            page.fade = false
            timer2.start()
        }
    }
    // Armed after the fade-in; does nothing when it fires.
    Timer {
        id: timer2
        interval: 1000
    }

    Column {
        anchors.centerIn: parent
        spacing: Metrics.gapWide

        Picture {
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            name: "Logo"
            size: Metrics.iconSplash
            opacity: page.fade ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Label {
            objectName: "productName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Loc.s.appName
            color: Theme.textColor
            font.pixelSize: Metrics.fontDisplay
            font.bold: true
            opacity: page.fade ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 500 } }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Loc.s.appName
            color: Theme.muted
            font.pixelSize: Metrics.fontHeadline
            opacity: page.fade ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 750 } }
        }
        Row {
            objectName: "versionRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Metrics.gapNarrow
            // The version word then the number, laid out right to left.
            layoutDirection: Qt.RightToLeft
            LayoutMirroring.enabled: false
            opacity: page.fade ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 950 } }
            Label {
                objectName: "versionWord"
                text: Loc.s.version
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            VersionWidget { objectName: "versionNumber" }
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(busy.implicitWidth, retryButton.implicitWidth)
            height: Math.max(busy.implicitHeight, retryButton.implicitHeight)
            opacity: page.fade ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 950 } }

            BusyIndicator {
                id: busy
                objectName: "splashProgress"
                anchors.centerIn: parent
                visible: !page.retry
                running: visible
            }
            ShellButton {
                id: retryButton
                buttonStyle: Theme.accentButtonStyle
                objectName: "retryButton"
                anchors.centerIn: parent
                visible: page.retry
                text: Loc.s.retry
                onClicked: Router.replaceAll("/", page.routeArguments)
            }
        }
    }
}
