import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Making a playlist, or changing one of the user's own: its name and whether it is public.
// "Save playlist" sends the name, the choice and (editing) the playlist's id;
// when the server keeps it the dialog closes with saved(true). When it does
// not, the dialog stays with an error and says saved(false). An empty name
// closes the dialog with saved(false) and sends nothing.
//   Component { id: editor; MusicEditPlaylistDialog { onSaved: ok => ... } }
//   DialogHost.show(editor, anItem, {buildingId: 1, itemId: 112, record: aPlaylist})   // {} for a new one
BaseDialogStructure {
    id: d
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The playlist as the catalogue sent it; none for a new one.
    property var record
    readonly property alias editor: editor
    // The server's answer to the save.
    signal saved(bool ok)
    objectName: "musicEditPlaylistDialog"
    sizeRow: DialogSizes.MusicEditPlaylist
    title: Loc.s.playlistEditTitle

    PlaylistEditor {
        id: editor
        record: d.record ?? ({})
        // A refused save keeps the dialog open with its error; an empty name
        // (nothing sent) closes it.
        onDone: ok => {
            if (ok || !editor.failed)
                d.close()
            d.saved(ok)
        }
    }

    function save() {
        editor.save()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapTiny

        Label {
            text: Loc.s.playlistEditName
            color: Theme.muted
            font.pixelSize: Metrics.fontSmall
        }
        ReadingField {
            id: nameField
            objectName: "playlistName"
            Layout.fillWidth: true
            text: editor.name
            font.pixelSize: Metrics.fontBody
            onTextEdited: editor.name = text
            onAccepted: d.save()
        }
        // The form's check, or the server's refusal of the last save.
        Label {
            objectName: "playlistMessage"
            Layout.fillWidth: true
            text: editor.failed ? Loc.s.playlistEditFailed
                                : editor.name.trim() === "" ? Loc.s.playlistEditNameMissing : ""
            color: Theme.danger
            elide: Text.ElideRight
            font.pixelSize: Metrics.fontCaption
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapCompact
            RowLayout {
                spacing: 0
                DialogStyledButton {
                    objectName: "playlistPublic"
                    buttonStyle: editor.isPublic ? Theme.infoButtonStyle : Theme.simpleButtonStyle
                    text: Loc.s.playlistEditPublic
                    onClicked: editor.isPublic = true
                }
                DialogStyledButton {
                    objectName: "playlistPrivate"
                    buttonStyle: editor.isPublic ? Theme.simpleButtonStyle : Theme.deleteButtonStyle
                    text: "\u2715"
                    onClicked: editor.isPublic = false
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Metrics.buttonHeight
                DialogStyledButton {
                    objectName: "playlistSave"
                    anchors.fill: parent
                    visible: !editor.saving
                    buttonStyle: Theme.accentButtonStyle
                    text: Loc.s.playlistEditSave
                    onClicked: d.save()
                }
                BusyIndicator {
                    objectName: "playlistSaving"
                    anchors.centerIn: parent
                    width: Metrics.busyRing
                    height: Metrics.busyRing
                    running: editor.saving
                    visible: running
                }
            }
        }
    }
}
