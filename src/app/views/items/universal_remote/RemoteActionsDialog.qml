import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// What a long press on a remote's tile offers (never to guests): delete,
// after a confirmation, and edit, in the air-conditioner editor for an
// air-conditioner picture, else in the remote editor.
//   DialogHost.open("RemoteActionsDialog", {buildingId: 1, remoteId: "3100001"}, tile)
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    readonly property string remoteName: Remotes.remoteName(d.buildingId, d.remoteId)
    readonly property bool airConditioner: Remotes.remoteViewType(d.buildingId, d.remoteId) === 9

    function askDelete() {
        var question = DialogHost.open("ConfirmationDialog", {text: Loc.s.remoteDeleteQuestion}, d.contentItemArea)
        if (!question)
            return
        question.result.connect(function(ok) {
            if (!ok)
                return
            Remotes.deleteRemote(d.buildingId, d.remoteId)
            d.close()
        })
    }

    function edit() {
        var editor = d.airConditioner ? "ACEditDialog" : "URRemoteEditDialog"
        var buildingId = d.buildingId
        var remoteId = d.remoteId
        var context = d.parent
        d.close()
        DialogHost.open(editor, {buildingId: buildingId, remoteId: remoteId}, context)
    }

    objectName: "remoteActionsDialog"
    title: Loc.s.remoteActionsFor + d.remoteName
    portraitSize: Qt.size(200, 200)
    landscapeSize: Qt.size(200, 200)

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
