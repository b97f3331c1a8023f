import QtQuick
import QtQuick.Controls
import Quorvel

// "/dashboard": the buildings of the signed-in user. App bar with the drawer,
// help and the broker status; the tiles come from UserDashboard. Each new page
// starts the background work of the list (board logins, server messages,
// first synchronisation, support-staff access time) once.
Page {
    id: page
    objectName: "DashboardPage"
    readonly property string route: "/dashboard"
    // Tests that only look at the list turn the background work off.
    property bool backgroundWork: true
    readonly property alias controller: dash
    readonly property alias accessWarning: warning
    readonly property alias messagesDialog: messages

    // As at the root, so the page also reads right to left when shown alone.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true
    background: Rectangle { color: Theme.buildingBackground }

    DashboardController {
        id: dash
        onOpenMessages: messages.open()
    }
    Component.onCompleted: if (backgroundWork) dash.start()

    header: Rectangle {
        objectName: "dashboardAppBar"
        height: Metrics.barHeight
        // A touch panel shows whether it is in step with its administrator.
        color: dash.isTP ? (dash.tpSynced ? Theme.accent : Theme.danger) : Theme.appBarColor

        ToolButton {
            id: menuButton
            objectName: "menuButton"
            anchors.left: parent.left
            anchors.leftMargin: Metrics.gapSmall
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Picture { name: "Menu"; size: Metrics.iconNav }
            ToolTip.visible: hovered
            ToolTip.text: Loc.s.menu
            onClicked: drawer.open()
        }
        Label {
            objectName: "pageTitle"
            text: Loc.s.dashboard
            color: Theme.textColor
            font.pixelSize: Metrics.fontTitle
            font.bold: true
            anchors.left: menuButton.right
            anchors.leftMargin: Metrics.spacing
            anchors.verticalCenter: parent.verticalCenter
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: Metrics.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: Metrics.gapSmall
            ToolButton {
                objectName: "helpButton"
                implicitWidth: Metrics.touchButton
                implicitHeight: Metrics.touchButton
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                ToolTip.visible: hovered
                ToolTip.text: Loc.s.help
                onClicked: HelpPages.showHelp("dashboard", function (entries) {
                    helpList.tag = "dashboard"
                    helpList.entries = entries
                    helpList.open()
                })
            }
            // Whether any broker client is connected; live, re-checked every 2 s.
            ServerConnectionStatus {
                objectName: "serverConnectionStatus"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    UserDashboard {
        id: content
        anchors.fill: parent
        controller: dash
        onBuildingRefused: warning.open()
    }

    SideMenu {
        id: drawer
    }
    HelpDialog { id: helpList }
    DetailsDialog {
        id: warning
        title: Loc.s.warning
        text: Loc.s.noBuildingAccess
    }
    // Opened by the list 2 s after it opens; it marks itself closed once.
    MessageDialog {
        id: messages
        messageId: -1
        dismissOnTapOutside: false
    }
}
