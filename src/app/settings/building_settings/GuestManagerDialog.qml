import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The guests of a building as tiles: a tap shows the guest's link as a QR
// code, the gear edits its settings, the bin deletes it; the add button
// creates a guest access level. Tiles are named "guestTile_" + guest id.
//   Component { id: guests; GuestManagerDialog {} }
//   DialogHost.show(guests, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    // Shows the guests the account already names until the server answers
    // (drawings without a server).
    property bool knownFirst: false
    readonly property alias guests: guestView

    objectName: "guestManagerDialog"
    title: Loc.s.guestTitle

    GuestManagerView {
        id: guestView
        buildingId: d.buildingId
    }
    Component.onCompleted: {
        if (knownFirst)
            guestView.showKnownGuests()
        guestView.refresh()
    }

    Component {
        id: createUser
        CreateUserDialog {
            onAnswered: msg => {
                if (msg === "ok")
                    guestView.added()
                if (msg === "ok" || msg === "existing")
                    d.close()
            }
        }
    }
    Component {
        id: qrDialog
        GuestQrCodeDialog {}
    }
    Component {
        id: settingsDialog
        GuestSettingsDialog {}
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property int guestId
            onResult: ok => {
                if (ok)
                    guestView.remove(guestId)
            }
        }
    }

    leftBar: [
        BarIconButton {
            objectName: "guestAddButton"
            picture: "Plus"
            onClicked: DialogHost.show(createUser, d.contentItemArea, {buildingId: d.buildingId, guest: true,
                                                                      user: {id: 0, name: "", scene: 1, sms: 1}})
        }
    ]

    GridView {
        id: grid
        objectName: "guestGrid"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth
        model: guestView.rows
        delegate: Item {
            id: tile
            required property int guestId
            required property string name
            width: grid.cellWidth
            height: grid.cellHeight
            DialogStyledButton {
                objectName: "guestTile_" + tile.guestId
                anchors.fill: parent
                anchors.margins: Metrics.gapSmall
                onClicked: DialogHost.show(qrDialog, d.contentItemArea, {guests: guestView, guestId: tile.guestId})
                contentItem: ColumnLayout {
                    Picture {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillHeight: true
                        name: "User"
                        size: Metrics.iconLarge
                        color: Theme.textColor
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        BarIconButton {
                            objectName: "guestDelete_" + tile.guestId
                            picture: "Delete"
                            onClicked: DialogHost.show(deleteQuestion, d.contentItemArea,
                                                       {text: Loc.s.deleteUserQuestion, guestId: tile.guestId})
                        }
                        Label {
                            Layout.fillWidth: true
                            text: tile.name
                            color: Theme.textColor
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: Metrics.fontBody
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Metrics.fontCaption
                            elide: Text.ElideRight
                        }
                        BarIconButton {
                            objectName: "guestSettings_" + tile.guestId
                            picture: "Settings"
                            onClicked: DialogHost.show(settingsDialog, d.contentItemArea,
                                                       {guests: guestView, guestId: tile.guestId})
                        }
                    }
                }
            }
        }
    }
}
