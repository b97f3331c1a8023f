import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// What a long press on a card folder offers: rename it, delete it.
//   Component { id: menu; MusicSdFolderMenu { onRenameWanted: ...; onDeleteWanted: ... } }
//   DialogHost.show(menu, anItem, {title: folderName})
// The menu stays open while the person answers the rename or the question;
// the caller closes it once something was sent.
BaseDialogStructure {
    id: d
    signal renameWanted()
    signal deleteWanted()

    objectName: "musicSdFolderMenu"
    sizeRow: DialogSizes.MusicSdFolder

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        DialogStyledButton {
            objectName: "musicSdFolderRename"
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: Metrics.gapSmall
            buttonStyle: Theme.simpleButtonStyle
            text: Loc.s.musicSdRename
            contentItem: MusicSdMenuFace { picture: "Folder"; text: Loc.s.musicSdRename; tint: Theme.simpleButtonStyle.textColor }
            onClicked: d.renameWanted()
        }
        DialogStyledButton {
            objectName: "musicSdFolderDelete"
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: Metrics.gapSmall
            buttonStyle: Theme.deleteButtonStyle
            text: Loc.s.musicSdDelete
            contentItem: MusicSdMenuFace { picture: "Delete"; text: Loc.s.musicSdDelete; tint: Theme.deleteButtonStyle.textColor }
            onClicked: d.deleteWanted()
        }
    }
}
