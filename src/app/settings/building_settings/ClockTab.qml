import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The server's clock beside the main board's, as a tab of the building
// settings. The server clock is red, and labelled as the computer's, while
// the computer's clock stands in for it; once the board has told its time, the side bar offers "Synchronize",
// which sets the board from the server time. The clocks run on by
// themselves each second (`running`).
//   ClockTab { buildingId: 1 }
Item {
    id: tab
    property int buildingId: 0
    property bool running: true
    // False: the server is not asked (its answer is given: the gallery).
    property bool asksServer: true
    readonly property string title: Loc.s.boardClockTitle
    readonly property alias clock: clockModel
    readonly property bool landscape: width > height
    property list<Item> leftBar: [
        Row {
            spacing: 0
            ToolButton {
                objectName: "clockHelpButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.help }
                onClicked: HelpPages.showHelp("clockTab", function(entries) {
                    help.entries = entries
                    help.open()
                })
            }
            ToolButton {
                objectName: "clockSyncButton"
                visible: clockModel.canSynchronize
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Item {
                    Picture {
                        id: syncPicture
                        anchors.centerIn: parent
                        name: "Autorenew"
                        size: Metrics.iconMedium
                        color: Theme.textColor
                        RotationAnimator on rotation {
                            id: turn
                            running: false
                            from: 0
                            to: 360
                            duration: 1500
                        }
                    }
                }
                onClicked: {
                    turn.stop()
                    syncPicture.rotation = 0
                    turn.start()
                    clockModel.synchronize()
                }
            }
            Label {
                objectName: "clockSyncLabel"
                visible: clockModel.canSynchronize
                height: Metrics.dialogButton
                verticalAlignment: Text.AlignVCenter
                text: Loc.s.boardClockSynchronize
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            Item { width: Metrics.gap; height: 1 }
        }
    ]

    function reopen() { clockModel.reopen() }

    ClockTabModel {
        id: clockModel
        buildingId: tab.buildingId
        asksServer: tab.asksServer
    }
    Timer {
        interval: 1000
        repeat: true
        running: tab.running && tab.visible
        onTriggered: clockModel.runSeconds = clockModel.runSeconds + 1
    }
    HelpDialog {
        id: help
        tag: "clockTab"
    }


    GridLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        columns: tab.landscape ? 2 : 1
        rowSpacing: Metrics.gap
        columnSpacing: Metrics.gap

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 1
            Label {
                objectName: "serverClockLabel"
                Layout.alignment: Qt.AlignHCenter
                // Never blank: while the server has not answered, the clock
                // is the computer's and says so (its readout is red then).
                text: clockModel.serverTimeIsLocal ? Loc.s.boardClockComputerTime : Loc.s.boardClockServerTime
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
            }
            Label {
                objectName: "serverDateText"
                Layout.alignment: Qt.AlignHCenter
                text: clockModel.dateTimeText(clockModel.serverShown)
                color: Theme.muted
                font.pixelSize: Metrics.fontSmall
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                AnalogClock {
                    objectName: "serverClock"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * 7 / 9)
                    height: width
                    time: clockModel.serverShown
                    discColor: Theme.scrim
                    faceColor: Theme.onScrim
                    secondColor: Theme.danger
                    readoutColor: clockModel.serverTimeIsLocal ? Theme.danger : Theme.success
                    fontFamily: Theme.fontFamily
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 1
            Label {
                objectName: "boardClockLabel"
                Layout.alignment: Qt.AlignHCenter
                text: Loc.s.boardClockDeviceTime
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
            }
            Label {
                objectName: "boardDateText"
                Layout.alignment: Qt.AlignHCenter
                text: clockModel.hasBoardTime ? clockModel.dateTimeText(clockModel.boardShown) : " "
                color: Theme.muted
                font.pixelSize: Metrics.fontSmall
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                AnalogClock {
                    objectName: "boardClock"
                    visible: clockModel.hasBoardTime
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * 7 / 9)
                    height: width
                    time: clockModel.boardShown
                    discColor: Theme.scrim
                    faceColor: Theme.onScrim
                    secondColor: Theme.danger
                    readoutColor: Theme.accent
                    fontFamily: Theme.fontFamily
                }
                Label {
                    objectName: "boardUnavailable"
                    visible: !clockModel.hasBoardTime
                    anchors.centerIn: parent
                    text: Loc.s.boardClockDeviceUnavailable
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
            }
        }
    }
}
