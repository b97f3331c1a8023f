import QtQuick
import Quorvel.items
// An album of the catalogue: its songs, page by page; a tapped song plays in
// the zone with every song loaded so far, a long press offers the user's
// playlists for it.
//   Component { id: albumDialog; MusicAlbumDialog {} }
//   DialogHost.show(albumDialog, card, {buildingId: 1, itemId: 112, record: album})
BaseDialogStructure {
    id: d
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The album as the catalogue sent it.
    property var record
    readonly property alias view: album

    objectName: "musicAlbumDialog"
    title: album.title
    sizeRow: DialogSizes.MusicAlbum

    CatalogueAlbum {
        id: album
        buildingId: d.buildingId
        itemId: d.itemId
        record: d.record
    }
    Component.onCompleted: album.start()

    Component {
        id: songPlaylists
        MusicSongPlaylistsDialog {}
    }

    MusicCollectionBody {
        anchors.fill: parent
        view: album
        buildingId: d.buildingId
        itemId: d.itemId
        onSongPressed: key => album.play(key)
        onSongHeld: key => DialogHost.show(songPlaylists, d.contentItemArea,
                                           {buildingId: d.buildingId, itemId: d.itemId, record: album.songRecord(key)})
    }
}
