import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The building's settings: a bar of tab buttons (General and Users for
// everybody; Wi-Fi, Cameras, Clock and Location for the administrator) and one tab
// shown at a time, which gives the dialog its title and left-bar controls.
// Every press of a bar button makes its tab anew (its requests run again).
// Bar buttons are named "settingsTab_" + page.
//   Component { id: settingsDialog; BuildingSettingsDialog {} }
//   DialogHost.show(settingsDialog, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property string page: ""
    // The tab shown first (the general tab unless a caller asks otherwise).
    property string startPage: "general"
    // Answers given to the main board's tabs as they open, in place of the
    // board's and the server's (the gallery's drawings); a live dialog
    // leaves them empty.
    property string wifiAnswer: ""
    property string boardTimeAnswer: ""
    property string serverTimeAnswer: ""
    property bool asksServer: true
    property bool clocksRunning: true
    readonly property bool landscape: windowWidth > windowHeight
    readonly property SettingsTab tab: pageLoader.item as SettingsTab
    readonly property alias tabs: tabList

    objectName: "buildingSettingsDialog"
    title: d.tab ? d.tab.title : ""
    leftBar: d.tab ? d.tab.leftBar : []

    SettingsTabs {
        id: tabList
        buildingId: d.buildingId
    }
    Component {
        id: generalTab
        GeneralTab { buildingId: d.buildingId; dialog: d }
    }
    Component {
        id: usersTab
        UsersTab { buildingId: d.buildingId; dialog: d }
    }
    // The main board's tabs carry their own title and side bar; the frame's
    // tab object passes them on.
    Component {
        id: wifiTab
        SettingsTab {
            id: wifiPage
            buildingId: d.buildingId
            dialog: d
            title: wifiBody.title
            leftBar: wifiBody.leftBar
            WifiTab {
                id: wifiBody
                objectName: "wifiTab"
                anchors.fill: parent
                buildingId: wifiPage.buildingId
                Component.onCompleted: {
                    if (d.wifiAnswer.length > 0)
                        wifiBody.wifi.takeAnswer(d.wifiAnswer)
                }
            }
        }
    }
    Component {
        id: clockTab
        SettingsTab {
            id: clockPage
            buildingId: d.buildingId
            dialog: d
            title: clockBody.title
            leftBar: clockBody.leftBar
            ClockTab {
                id: clockBody
                anchors.fill: parent
                buildingId: clockPage.buildingId
                running: d.clocksRunning
                asksServer: d.asksServer
                Component.onCompleted: {
                    if (d.boardTimeAnswer.length > 0)
                        clockBody.clock.takeBoardAnswer(d.boardTimeAnswer)
                    if (d.serverTimeAnswer.length > 0)
                        clockBody.clock.takeServerAnswer(d.serverTimeAnswer)
                }
            }
        }
    }
    Component {
        id: locationTab
        SettingsTab {
            id: locationPage
            buildingId: d.buildingId
            dialog: d
            title: locationBody.title
            leftBar: locationBody.leftBar
            LocationTab {
                id: locationBody
                anchors.fill: parent
                buildingId: locationPage.buildingId
                Component.onCompleted: {
                    if (d.boardTimeAnswer.length > 0)
                        locationBody.location.takeBoardAnswer(d.boardTimeAnswer)
                }
            }
        }
    }
    Component {
        id: cameraTab
        SettingsTab {
            id: cameraPage
            buildingId: d.buildingId
            dialog: d
            title: cameraBody.title
            leftBar: cameraBody.leftBar
            CameraTab { id: cameraBody; anchors.fill: parent; buildingId: cameraPage.buildingId }
        }
    }
    function componentOf(page) {
        switch (page) {
        case "camera": return cameraTab
        case "users": return usersTab
        case "wifi": return wifiTab
        case "clock": return clockTab
        case "location": return locationTab
        default: return generalTab
        }
    }
    function loadPage(page) {
        d.page = page
        pageLoader.sourceComponent = null
        pageLoader.sourceComponent = componentOf(page)
    }
    Component.onCompleted: loadPage(startPage)

    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapSmall
        columns: d.landscape ? 2 : 1
        rowSpacing: Metrics.gapSmall
        columnSpacing: Metrics.gapSmall

        Rectangle {
            objectName: "settingsTabBar"
            Layout.preferredWidth: d.landscape ? Metrics.dialogButton + 2 * Metrics.gapSmall : -1
            Layout.preferredHeight: d.landscape ? -1 : Metrics.dialogButton + 2 * Metrics.gapSmall
            Layout.fillWidth: !d.landscape
            Layout.fillHeight: d.landscape
            radius: Metrics.radius
            color: Theme.flowMenuColor
            ListView {
                id: bar
                anchors.fill: parent
                anchors.margins: Metrics.gapSmall
                clip: true
                orientation: d.landscape ? ListView.Vertical : ListView.Horizontal
                model: tabList.rows
                delegate: ToolButton {
                    id: tabButton
                    required property string page
                    required property string picture
                    objectName: "settingsTab_" + page
                    // A little longer along the bar than across it; across,
                    // exactly the bar (upright, a taller button was cut off
                    // at the bar's lower edge).
                    width: d.landscape ? bar.width : bar.height + Metrics.gapSmall
                    height: d.landscape ? bar.width + Metrics.gapSmall : bar.height
                    checked: d.page === page
                    contentItem: Item {
                        Picture {
                            anchors.centerIn: parent
                            name: tabButton.picture
                            size: Metrics.iconButton
                            color: tabButton.checked ? Theme.accent : Theme.textColor
                        }
                    }
                    onClicked: d.loadPage(page)
                }
            }
        }
        Loader {
            id: pageLoader
            objectName: "settingsPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
