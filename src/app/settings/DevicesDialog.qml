import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The boards of one building, one panel each: the main board's label, the
// board's picture, uid and address (teal while the board runs the database
// the building holds for it, red otherwise), how it is reached, and its
// actions (Wi-Fi, restart, identify, broker settings, synchronise). The main
// board is asked once for the state of every board; until it answers the
// panels are read again every 3 s. Each panel is named "boardPanel_" + id.
//   Component { id: devicesDialog; DevicesDialog {} }
//   DialogHost.show(devicesDialog, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias boards: boards
    // Open panels by board id; closing any closes all.
    property var openPanels: ({})

    objectName: "devicesDialog"
    title: Loc.s.boardsTitle
    sizeRow: DialogSizes.Boards
    onOpened: boards.open()
    onClosed: boards.close()

    BoardsDialogModel {
        id: boards
        buildingId: d.buildingId
    }

    Component {
        id: boardWifiDialog
        DeviceWifiDialog {}
    }

    // What a press did, at once: the command went out, or no way to the
    // board is known; the main board's answer is shown when it comes.
    property string lastReport: ""
    function report(action, sent) {
        lastReport = action + "|" + (sent ? Loc.s.boardsSent : Loc.s.boardsNotSent)
        Snackbars.show(action, sent ? Loc.s.boardsSent : Loc.s.boardsNotSent)
    }
    property bool awaitingAnswer: false
    // How long a synchronisation waits for the main board's answer before
    // saying that none came (a board that is down never answers).
    property int answerTimeoutMs: 10000
    Connections {
        target: boards
        function onAnswered() {
            if (!d.awaitingAnswer)
                return
            d.awaitingAnswer = false
            answerWait.stop()
            d.lastReport = Loc.s.boardsSynchronize + "|" + Loc.s.boardsAnswered
            Snackbars.show(Loc.s.boardsSynchronize, Loc.s.boardsAnswered)
        }
    }
    Timer {
        id: answerWait
        interval: d.answerTimeoutMs
        onTriggered: {
            if (!d.awaitingAnswer)
                return
            d.awaitingAnswer = false
            d.lastReport = Loc.s.boardsSynchronize + "|" + Loc.s.boardsNoAnswer
            Snackbars.show(Loc.s.boardsSynchronize, Loc.s.boardsNoAnswer)
        }
    }
    function synchronize(boardId) {
        const sent = boards.synchronize(boardId)
        awaitingAnswer = sent
        report(Loc.s.boardsSynchronize, sent)
        if (sent)
            answerWait.restart()
    }

    function toggle(boardId) {
        var open = Object.assign({}, openPanels)
        if (open[boardId])
            open = {}
        else
            open[boardId] = true
        openPanels = open
    }

    leftBar: [
        ToolButton {
            id: syncAll
            objectName: "boardsSyncAll"
            enabled: boards.mayAct
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture {
                id: syncAllPicture
                name: "Autorenew"
                size: Metrics.iconMedium
                RotationAnimator on rotation {
                    id: syncAllSpin
                    from: 0; to: 360; duration: 1500; running: false
                }
            }
            HoverTip { text: Loc.s.boardsSynchronize }
            onClicked: {
                syncAllSpin.restart()
                d.synchronize(0)
            }
        }
    ]

    ListView {
        id: list
        objectName: "boardsList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        spacing: Metrics.gapCompact
        model: boards.rows
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: panel
            required property int boardId
            required property string uid
            required property int address
            required property bool isMain
            required property int badge
            required property bool inStep
            required property bool mayUpload
            required property url picture
            readonly property bool expanded: d.openPanels[boardId] === true
            objectName: "boardPanel_" + boardId
            width: ListView.view.width
            height: column.implicitHeight + 2 * Metrics.gapCompact
            radius: Metrics.radiusMedium
            color: Theme.flowMenuColor

            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                spacing: Metrics.gapCompact
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Metrics.spacing
                    Rectangle {
                        visible: panel.isMain
                        objectName: "boardMainLabel"
                        Layout.preferredWidth: mainLabel.implicitHeight + Metrics.gapSmall
                        Layout.preferredHeight: mainLabel.implicitWidth + Metrics.gap
                        radius: Metrics.radiusSmall
                        color: Theme.accent
                        Label {
                            id: mainLabel
                            anchors.centerIn: parent
                            rotation: -90
                            text: Loc.s.boardsMainDevice
                            color: Theme.onAccent
                            font.pixelSize: Metrics.fontSmall
                        }
                    }
                    NetworkImageIO {
                        Layout.preferredWidth: d.windowWidth > 500 ? Metrics.boxMedium : Metrics.iconLarge
                        Layout.preferredHeight: Layout.preferredWidth
                        url: panel.picture
                        defaultImage: "Device"
                    }
                    ColumnLayout {
                        // Takes what is left: a long uid shrinks to fit instead of
                        // pushing the badge and the arrow out of the panel.
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        spacing: Metrics.gapSmall
                        Label {
                            objectName: "boardUid"
                            Layout.fillWidth: true
                            text: panel.uid
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontBody
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Metrics.fontCaption
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "boardAddressCard"
                            readonly property bool inStep: panel.inStep
                            Layout.preferredWidth: addressLabel.implicitWidth + 2 * Metrics.gap
                            Layout.preferredHeight: addressLabel.implicitHeight + Metrics.gapSmall
                            radius: Metrics.radiusSmall
                            color: panel.inStep ? Theme.success : Theme.danger
                            Label {
                                id: addressLabel
                                objectName: "boardAddressText"
                                anchors.centerIn: parent
                                text: Loc.s.boardsAddress + " : " + panel.address
                                color: Theme.onAccent
                                font.pixelSize: Metrics.fontSmall
                            }
                        }
                    }
                    ConnectionStatus {
                        objectName: "boardBadge"
                        buildingId: d.buildingId
                        boardId: panel.boardId
                        mode: panel.badge
                    }
                    ToolButton {
                        objectName: "boardExpand"
                        width: Metrics.dialogButton
                        height: Metrics.dialogButton
                        contentItem: Picture {
                            name: "RightArrow"
                            rotation: panel.expanded ? -90 : 90
                            size: Metrics.iconBox
                        }
                        HoverTip { text: Loc.s.boardsExpand }
                        onClicked: d.toggle(panel.boardId)
                    }
                }
                ExpandableSection {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    expand: panel.expanded
                    Flow {
                        width: parent ? parent.width : 0
                        spacing: Metrics.gapCompact
                        ToolButton {
                            objectName: "boardWifi"
                            visible: !panel.isMain
                            width: Metrics.dialogButton
                            height: Metrics.dialogButton
                            contentItem: Picture { name: "Settings"; size: Metrics.iconBox }
                            HoverTip { text: Loc.s.boardsWifiSettings }
                            onClicked: DialogHost.show(boardWifiDialog, d.contentItemArea,
                                                       {buildingId: d.buildingId, boardId: panel.boardId})
                        }
                        ToolButton {
                            objectName: "boardRestart"
                            enabled: boards.mayAct
                            width: Metrics.dialogButton
                            height: Metrics.dialogButton
                            contentItem: Picture { name: "Power"; size: Metrics.iconBox }
                            HoverTip { text: Loc.s.boardsRestart }
                            onClicked: d.report(Loc.s.boardsRestart, boards.restart(panel.boardId))
                        }
                        ToolButton {
                            objectName: "boardIdentify"
                            enabled: boards.mayAct
                            width: Metrics.dialogButton
                            height: Metrics.dialogButton
                            contentItem: Picture { name: "Eye"; size: Metrics.iconBox }
                            HoverTip { text: Loc.s.boardsIdentify }
                            onClicked: d.report(Loc.s.boardsIdentify, boards.identify(panel.boardId))
                        }
                        ToolButton {
                            objectName: "boardUpload"
                            visible: panel.mayUpload
                            width: Metrics.dialogButton
                            height: Metrics.dialogButton
                            contentItem: Picture { name: "Upgrade"; size: Metrics.iconBox }
                            HoverTip { text: Loc.s.boardsUpload }
                            onClicked: boards.upload(panel.boardId)
                        }
                        ToolButton {
                            objectName: "boardSync"
                            enabled: boards.mayAct && !panel.inStep
                            width: Metrics.dialogButton
                            height: Metrics.dialogButton
                            contentItem: Picture {
                                name: panel.inStep ? "Checked" : "Autorenew"
                                size: Metrics.iconBox
                                color: panel.inStep ? Theme.success : Theme.textColor
                                RotationAnimator on rotation {
                                    id: boardSpin
                                    from: 0; to: 360; duration: 1500; running: false
                                }
                            }
                            HoverTip { text: panel.inStep ? Loc.s.boardsInStep : Loc.s.boardsSynchronize }
                            onClicked: {
                                boardSpin.restart()
                                d.synchronize(panel.boardId)
                            }
                        }
                    }
                }
            }
        }
    }
}
