import QtQuick
import Quorvel.items
// An artist of the catalogue: the first page of its albums, its songs page by
// page, and following. A tapped song plays in the zone with every song
// loaded so far; a long press offers the user's playlists for it; an album
// opens over this dialog.
//   Component { id: artistDialog; MusicArtistDialog {} }
//   DialogHost.show(artistDialog, card, {buildingId: 1, itemId: 112, record: artist})
BaseDialogStructure {
    id: d
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The artist as the catalogue sent it.
    property var record
    readonly property alias view: artist

    objectName: "musicArtistDialog"
    title: artist.title
    sizeRow: DialogSizes.MusicArtist

    CatalogueArtist {
        id: artist
        buildingId: d.buildingId
        itemId: d.itemId
        record: d.record
    }
    Component.onCompleted: artist.start()

    Component {
        id: songPlaylists
        MusicSongPlaylistsDialog {}
    }
    Component {
        id: albumDialog
        MusicAlbumDialog {}
    }

    MusicCollectionBody {
        anchors.fill: parent
        view: artist
        buildingId: d.buildingId
        itemId: d.itemId
        albums: artist.albums
        showFollow: true
        following: artist.following
        followBusy: artist.followBusy
        onFollowPressed: artist.toggleFollow()
        onSongPressed: key => artist.play(key)
        onSongHeld: key => DialogHost.show(songPlaylists, d.contentItemArea,
                                           {buildingId: d.buildingId, itemId: d.itemId, record: artist.songRecord(key)})
        onAlbumPressed: key => DialogHost.show(albumDialog, d.contentItemArea,
                                               {buildingId: d.buildingId, itemId: d.itemId, record: artist.albumRecord(key)})
    }
}
