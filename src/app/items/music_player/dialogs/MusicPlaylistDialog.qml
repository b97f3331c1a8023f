import QtQuick
import QtQuick.Controls
import Quorvel.items
// A playlist of the catalogue: its songs, page by page, and following (not
// for the favourites list). A tapped song plays in the zone with every song
// loaded so far. On a list of the user's own a long press offers to take the
// song out (page 1 is then read anew) and the edit command opens the
// playlist editor; on any other a long press offers the user's playlists.
//   Component { id: playlistDialog; MusicPlaylistDialog {} }
//   DialogHost.show(playlistDialog, card, {buildingId: 1, itemId: 112, record: playlist})
BaseDialogStructure {
    id: d
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The playlist as the catalogue sent it.
    property var record
    readonly property alias view: playlist
    // The song the remove menu is open for.
    property string heldKey

    objectName: "musicPlaylistDialog"
    title: playlist.title
    sizeRow: DialogSizes.MusicPlaylist

    CataloguePlaylist {
        id: playlist
        buildingId: d.buildingId
        itemId: d.itemId
        record: d.record
    }
    Component.onCompleted: playlist.start()

    Component {
        id: songPlaylists
        MusicSongPlaylistsDialog {}
    }
    Component {
        id: editPlaylist
        MusicEditPlaylistDialog {
            onSaved: ok => {
                if (ok)
                    playlist.start()
            }
        }
    }

    leftBar: [
        ToolButton {
            objectName: "playlistEdit"
            visible: playlist.own
            contentItem: Picture {
                name: "Pencil"
                color: Theme.textColor
                size: Metrics.iconMedium
            }
            ToolTip.text: Loc.s.catalogueEditPlaylist
            ToolTip.visible: hovered
            onClicked: DialogHost.show(editPlaylist, d.contentItemArea,
                                       {buildingId: d.buildingId, itemId: d.itemId, record: d.record})
        }
    ]

    MusicCollectionBody {
        id: collection
        anchors.fill: parent
        view: playlist
        buildingId: d.buildingId
        itemId: d.itemId
        showFollow: !playlist.favourites
        following: playlist.following
        followBusy: playlist.followBusy
        onFollowPressed: playlist.toggleFollow()
        onSongPressed: key => playlist.play(key)
        onSongHeld: (key, at) => {
            if (playlist.own) {
                d.heldKey = key
                removeMenu.popup(collection, at.x, at.y)
            } else {
                DialogHost.show(songPlaylists, d.contentItemArea,
                                {buildingId: d.buildingId, itemId: d.itemId, record: playlist.songRecord(key)})
            }
        }

        Menu {
            id: removeMenu
            objectName: "playlistRemoveMenu"
            MenuItem {
                objectName: "playlistRemoveSong"
                text: Loc.s.catalogueRemoveSong
                icon.color: Theme.danger
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true
                contentItem: Row {
                    spacing: Metrics.gap
                    Picture {
                        name: "Delete"
                        color: Theme.danger
                        size: Metrics.iconSmall
                    }
                    Label {
                        text: Loc.s.catalogueRemoveSong
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
                onTriggered: playlist.removeSong(d.heldKey)
            }
        }
    }
}
