import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The main board's Wi-Fi, clock and location tabs in a dialog of their own
// (the building settings frame places the same tabs among its others). The
// tab buttons along the top, each with its tab's title, choose a tab;
// choosing one again asks afresh.
//   Component { id: boardSettings; MainBoardSettingsDialog {} }
//   DialogHost.show(boardSettings, anItem, {buildingId: 1, tab: 0})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    // 0 Wi-Fi, 1 clock, 2 location.
    property int tab: 0
    // Answers given to the tabs as they open, in place of the board's and
    // the server's (the gallery's drawings); a live dialog leaves them empty.
    property string wifiAnswer: ""
    property string boardTimeAnswer: ""
    property string serverTimeAnswer: ""
    property bool asksServer: true
    property bool clocksRunning: true
    Component.onCompleted: {
        if (wifiAnswer.length > 0)
            wifi.wifi.takeAnswer(wifiAnswer)
        if (boardTimeAnswer.length > 0) {
            clock.clock.takeBoardAnswer(boardTimeAnswer)
            location.location.takeBoardAnswer(boardTimeAnswer)
        }
        if (serverTimeAnswer.length > 0)
            clock.clock.takeServerAnswer(serverTimeAnswer)
    }
    readonly property alias wifiTab: wifi
    readonly property alias clockTab: clock
    readonly property alias locationTab: location

    objectName: "mainBoardSettingsDialog"
    sizeRow: DialogSizes.MainBoardSettings
    title: Loc.s.flowMenuSettings
    leftBar: d.tab === 0 ? wifi.leftBar : d.tab === 1 ? clock.leftBar : location.leftBar

    function choose(index) {
        d.tab = index
        if (index === 0)
            wifi.reopen()
        else if (index === 1)
            clock.reopen()
        else
            location.reopen()
    }

    component TabButton: ToolButton {
        id: button
        property int index: 0
        property string picture
        property string label
        readonly property color tint: d.tab === button.index ? Theme.accent : Theme.textColor
        Layout.preferredHeight: Metrics.dialogButton
        contentItem: Row {
            spacing: Metrics.gapSmall
            Picture {
                anchors.verticalCenter: parent.verticalCenter
                name: button.picture
                size: Metrics.iconMedium
                color: button.tint
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                color: button.tint
                font.pixelSize: Metrics.fontBody
            }
        }
        onClicked: d.choose(button.index)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Metrics.gap
            TabButton { objectName: "boardTabWifi"; index: 0; picture: "Wifi"; label: wifi.title }
            TabButton { objectName: "boardTabClock"; index: 1; picture: "Clock"; label: clock.title }
            TabButton { objectName: "boardTabLocation"; index: 2; picture: "Location"; label: location.title }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            WifiTab {
                id: wifi
                anchors.fill: parent
                visible: d.tab === 0
                buildingId: d.buildingId
            }
            ClockTab {
                id: clock
                anchors.fill: parent
                running: d.clocksRunning
                asksServer: d.asksServer
                visible: d.tab === 1
                buildingId: d.buildingId
            }
            LocationTab {
                id: location
                anchors.fill: parent
                visible: d.tab === 2
                buildingId: d.buildingId
            }
        }
    }
}
