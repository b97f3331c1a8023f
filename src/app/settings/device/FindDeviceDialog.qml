import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Finds boards on the local network: every press of the search icon sends a
// search to the configured discovery addresses; each board that answers gets
// one card (by uid) with its id and, when it may be taken, the link to its
// registration page and the default network of its Wi-Fi module (the
// manual connection dialog for that board alone, fields empty). Answers are anybody's: the registration link is built
// only from a plain code and always stays on the maker's page.
//   Component { id: findDevice; FindDeviceDialog {} }
//   DialogHost.show(findDevice, anItem)
//   DialogHost.show(findDevice, anItem, {answers: ['{"uid":"AB12","qrCode":"Q1w2","buildingID":0}']})
BaseDialogStructure {
    id: d
    readonly property alias finder: finder
    // Answers (JSON texts) taken as if they had just come in.
    property list<string> answers: []

    objectName: "findDeviceDialog"
    title: Loc.s.findBoardTitle
    sizeRow: DialogSizes.FindBoard
    onOpened: finder.search()
    Component.onCompleted: {
        for (let i = 0; i < d.answers.length; ++i)
            finder.take(d.answers[i])
    }

    FindBoardModel { id: finder }
    Component {
        id: manualConnection
        ManualConnectionDialog {}
    }

    leftBar: [
        ToolButton {
            objectName: "findBoardSearch"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture {
                name: "Autorenew"
                size: Metrics.iconMedium
                RotationAnimator on rotation {
                    id: searchSpin
                    from: 0; to: 360; duration: 1500; running: false
                }
            }
            onClicked: {
                searchSpin.restart()
                finder.search()
            }
        }
    ]

    GridView {
        id: grid
        objectName: "findBoardGrid"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        cellWidth: width
        cellHeight: width / 3
        model: finder.rows
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: cell
            required property string uid
            required property bool mayTake
            required property bool hasLink
            required property string qrCode
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "findBoardCard_" + cell.uid
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                radius: Metrics.radiusMedium
                color: Theme.flowMenuColor
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    spacing: Metrics.gapSmall
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: Loc.s.findBoardDeviceId
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontLarge
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.uid
                        textFormat: Text.PlainText
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Metrics.fontCaption
                    }
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        visible: cell.mayTake
                        spacing: Metrics.gapCompact
                        DialogStyledButton {
                            objectName: "findBoardRegister"
                            visible: cell.hasLink
                            text: Loc.s.findBoardAdd
                            onClicked: finder.registerBoard(cell.uid)
                        }
                        DialogStyledButton {
                            id: modemButton
                            objectName: "findBoardModem"
                            text: Loc.s.connectToModem
                            onClicked: DialogHost.show(manualConnection, modemButton,
                                                       {foundUid: cell.uid, foundQrCode: cell.qrCode})
                        }
                    }
                    // A board of another building has no buttons: its labels
                    // stay at the top instead of spreading over the card.
                    Item {
                        Layout.fillHeight: true
                        visible: !cell.mayTake
                    }
                }
            }
        }
    }
}
