import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import Quorvel.settings

// One guest's entry link as a QR code, and on the second page the guest's
// active sessions. A dynamic guest gets a new code on opening, every 170 s
// and whenever the server pushes one; refreshing a static guest's code asks
// first, since the old code stops working.
//   DialogHost.show(qrDialog, anItem, {guests: aGuestManagerView, guestId: 1003})
BaseDialogStructure {
    id: d
    property GuestManagerView guests
    property int guestId: 0
    readonly property alias qr: qrView

    objectName: "guestQrCodeDialog"

    GuestQrView {
        id: qrView
        guests: d.guests
        guestId: d.guestId
    }
    Component.onCompleted: qrView.start()

    Component {
        id: renewQuestion
        ConfirmationDialog {
            onResult: ok => {
                if (ok)
                    qrView.renewCode()
            }
        }
    }

    leftBar: [
        Row {
            BarIconButton {
                id: refresh
                objectName: "guestQrRefresh"
                picture: "Reload"
                onClicked: {
                    refresh.spin()
                    if (pages.currentIndex !== 0)
                        qrView.reloadSessions()
                    else if (qrView.dynamic)
                        qrView.renewCode()
                    else
                        DialogHost.show(renewQuestion, d.contentItemArea, {text: Loc.s.newCodeQuestion})
                }
            }
            BarIconButton {
                objectName: "guestQrShare"
                picture: "Copy"
                onClicked: {
                    qrView.copyLink()
                    Snackbars.show(Loc.s.linkShare, Loc.s.copiedInMemory)
                }
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        ListView {
            id: pages
            objectName: "guestQrPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            // The code page comes first in every reading direction.
            LayoutMirroring.enabled: false
            model: ObjectModel {
            Item {
                width: pages.width
                height: pages.height
                ColumnLayout {
                    anchors.fill: parent
                    Label {
                        Layout.fillWidth: true
                        text: Loc.s.scanImageBelow
                        color: Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Metrics.fontLarge
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Label {
                            anchors.centerIn: parent
                            visible: qrView.link.length === 0
                            text: Loc.s.pleaseWait
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontBody
                        }
                        QrCodeItem {
                            objectName: "guestQrCode"
                            anchors.centerIn: parent
                            visible: qrView.link.length > 0
                            width: Math.min(parent.width, parent.height)
                            height: width
                            text: qrView.link
                        }
                    }
                }
            }
            Item {
                width: pages.width
                height: pages.height
                ColumnLayout {
                    anchors.fill: parent
                    Label {
                        Layout.fillWidth: true
                        text: Loc.s.activeSessions
                        color: Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Metrics.fontLarge
                    }
                    ListView {
                        id: sessionList
                        objectName: "guestSessions"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: qrView.sessions
                        delegate: RowLayout {
                            id: sessionRow
                            required property string sessionId
                            required property string name
                            width: sessionList.width
                            BarIconButton {
                                objectName: "sessionDelete_" + sessionRow.sessionId
                                picture: "Delete"
                                onClicked: qrView.removeSession(sessionRow.sessionId)
                            }
                            Label {
                                Layout.fillWidth: true
                                text: sessionRow.name
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontBody
                            }
                        }
                        footer: DialogStyledButton {
                            objectName: "sessionsDeleteAll"
                            visible: sessionList.count > 0
                            width: sessionList.width
                            text: Loc.s.deleteAll
                            buttonStyle: Theme.deleteButtonStyle
                            onClicked: qrView.clearSessions()
                        }
                    }
                }
            }
        }
        }
        PageIndicator {
            Layout.alignment: Qt.AlignHCenter
            LayoutMirroring.enabled: false
            count: pages.count
            currentIndex: pages.currentIndex
        }
    }
}
