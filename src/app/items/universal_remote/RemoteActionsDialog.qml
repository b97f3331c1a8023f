import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// What a long press on a remote's tile offers (never to guests): delete,
// after a confirmation, and edit: the dialog closes and editAsked() follows
// (the opener opens the editor of the remote's kind).
//   Component { id: actions; RemoteActionsDialog { onEditAsked: ... } }
//   DialogHost.show(actions, opener, {buildingId: 1, remoteId: "3100001"})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    readonly property string remoteName: Remotes.remoteName(d.buildingId, d.remoteId)
    signal editAsked()

    Component {
        id: deleteQuestion
        ConfirmationDialog {
            text: Loc.s.remoteDeleteQuestion
            onResult: ok => {
                if (!ok)
                    return
                Remotes.deleteRemote(d.buildingId, d.remoteId)
                d.close()
            }
        }
    }

    function askDelete() {
        DialogHost.show(deleteQuestion, d.contentItemArea)
    }

    function edit() {
        d.close()
        d.editAsked()
    }

    objectName: "remoteActionsDialog"
    title: Loc.s.remoteActionsFor + d.remoteName
    sizeRow: DialogSizes.RemoteActions

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        Repeater {
            model: [
                {name: "remoteActionDelete", picture: "Delete", text: Loc.s.remoteActionDelete},
                {name: "remoteActionEdit", picture: "Pencil", text: Loc.s.remoteActionEdit}
            ]
            delegate: AbstractButton {
                id: action
                objectName: modelData.name
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                onClicked: modelData.name === "remoteActionDelete" ? d.askDelete() : d.edit()
                background: Rectangle {
                    radius: Metrics.radiusSmall
                    color: action.down ? Theme.divider : Theme.surfaceRaised
                    border.color: Theme.divider
                    border.width: Metrics.hairline
                }
                contentItem: ColumnLayout {
                    spacing: Metrics.spacing / 2
                    Picture {
                        Layout.alignment: Qt.AlignHCenter
                        size: Metrics.iconBox
                        name: modelData.picture
                        color: Theme.textColor
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Metrics.fontCaption
                        font.pixelSize: Metrics.fontSmall
                        color: Theme.textColor
                        text: modelData.text
                    }
                }
            }
        }
    }
}
