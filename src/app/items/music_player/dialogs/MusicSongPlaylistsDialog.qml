import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The user's playlists, each marked when it holds the song; a tap adds or takes it.
// A red button takes the song out of a list that holds it, a green one adds
// it; then the lists are asked again so the marks show what the server keeps.
//   Component { id: lists; MusicSongPlaylistsDialog {} }
//   DialogHost.show(lists, anItem, {buildingId: 1, itemId: 112, record: aSong})
BaseDialogStructure {
    id: d
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    // The song as the catalogue sent it.
    property var record
    objectName: "musicSongPlaylistsDialog"
    sizeRow: DialogSizes.MusicSongPlaylists
    title: Loc.s.songPlaylistsTitleBefore + songLists.songName + Loc.s.songPlaylistsTitleAfter

    Component.onCompleted: {
        songLists.record = d.record ?? ({})
        songLists.load()
    }

    SongPlaylists {
        id: songLists
    }

    BusyIndicator {
        objectName: "songPlaylistsBusy"
        anchors.centerIn: parent
        width: Metrics.busyRing
        height: Metrics.busyRing
        running: !songLists.loaded
        visible: running
    }

    ListView {
        id: list
        objectName: "songPlaylistsList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        visible: songLists.loaded
        clip: true
        spacing: Metrics.gapTiny
        boundsBehavior: Flickable.StopAtBounds
        model: songLists.lists
        ScrollBar.vertical: ScrollBar {}
        delegate: MusicSecondCardWidget {
            id: row
            required property string key
            required recordId
            required title
            required property string subtitle
            required cover
            required property bool inPlaylist
            objectName: "songPlaylist_" + key
            subTitle: subtitle
            availableWidth: list.width
            // Never narrower than the window: the card takes the list's width.
            cardWidth: windowWidth
            tail: toggleButton
            onPressed: songLists.toggle(row.key)

            Component {
                id: toggleButton
                RoundButton {
                    objectName: "songPlaylistToggle"
                    flat: true
                    padding: Metrics.gapThin
                    contentItem: Picture {
                        name: row.inPlaylist ? "Delete" : "Plus"
                        color: row.inPlaylist ? Theme.danger : Theme.success
                        size: Metrics.iconTiny
                    }
                    onClicked: songLists.toggle(row.key)
                }
            }
        }
    }
}
