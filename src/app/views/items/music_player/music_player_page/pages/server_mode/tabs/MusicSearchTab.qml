import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Searching the catalogue for songs, artists, albums or playlists. The
// search button or Enter searches the text; once a search has ended the kind
// choice shows, and another kind searches the same text there. Scrolling to
// the end of the results asks for the next page. A song card plays the song
// in the zone with the songs shown (a long press offers the user's
// playlists); an artist, album or playlist card opens its dialog.
//   MusicSearchTab { buildingId: 1; itemId: 112 }   // search("rain")
Item {
    id: tab
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    readonly property alias searcher: searcher
    readonly property alias searchField: field
    // Starts a new search for the text.
    function search(text: string) {
        field.text = text
        searcher.search(text)
    }

    objectName: "musicSearchTab"

    CatalogueSearch {
        id: searcher
        buildingId: tab.buildingId
        itemId: tab.itemId
    }
    Component {
        id: songPlaylists
        MusicSongPlaylistsDialog {}
    }
    Component {
        id: artistDialog
        MusicArtistDialog {}
    }
    Component {
        id: albumDialog
        MusicAlbumDialog {}
    }
    Component {
        id: playlistDialog
        MusicPlaylistDialog {}
    }

    // A card's tap: the song plays, the others open their dialog.
    function open(key: string): var {
        const props = {buildingId: tab.buildingId, itemId: tab.itemId, record: searcher.record(key)}
        switch (searcher.kind) {
        case 1:
            return DialogHost.show(artistDialog, tab, props)
        case 2:
            return DialogHost.show(albumDialog, tab, props)
        case 3:
            return DialogHost.show(playlistDialog, tab, props)
        default:
            searcher.play(key)
            return null
        }
    }
    function hold(key: string): var {
        if (searcher.kind !== 0)
            return null
        return DialogHost.show(songPlaylists, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                                    record: searcher.record(key)})
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(tab.width, Metrics.textMaxWidth)
            spacing: Metrics.gapTiny
            ToolButton {
                objectName: "musicSearchButton"
                contentItem: Picture {
                    name: "Search"
                    color: Theme.textColor
                    size: Metrics.iconMedium
                }
                onClicked: searcher.search(field.text)
            }
            TextField {
                id: field
                objectName: "musicSearchField"
                Layout.fillWidth: true
                placeholderText: Loc.s.catalogueSearchHint
                maximumLength: 70
                font.pixelSize: Metrics.fontBody
                onTextEdited: searcher.text = text
                onAccepted: searcher.search(text)
            }
        }

        RowLayout {
            objectName: "musicSearchKinds"
            Layout.alignment: Qt.AlignHCenter
            visible: searcher.searched
            enabled: !searcher.searching
            spacing: 0
            Repeater {
                model: [Loc.s.catalogueSearchSongs, Loc.s.catalogueSearchArtists, Loc.s.catalogueSearchAlbums,
                        Loc.s.catalogueSearchPlaylists]
                delegate: DialogStyledButton {
                    required property int index
                    required property string modelData
                    objectName: "musicSearchKind" + index
                    buttonStyle: searcher.kind === index ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                    text: modelData
                    onClicked: searcher.setKind(index)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "musicSearchBusy"
                anchors.centerIn: parent
                width: Metrics.busyRing
                height: Metrics.busyRing
                running: searcher.searching
                visible: running
            }

            GridView {
                id: results
                objectName: "musicSearchResults"
                anchors.fill: parent
                visible: !searcher.searching
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                readonly property int columns: Math.max(1, Math.floor(width / Metrics.cardMaxWidth))
                cellWidth: width / columns
                cellHeight: Metrics.listRow + Metrics.gapLarge
                model: searcher.results
                ScrollBar.vertical: ScrollBar {}
                onAtYEndChanged: {
                    if (atYEnd && count > 0)
                        searcher.loadMore()
                }
                delegate: Item {
                    id: cell
                    required property string key
                    required property string title
                    required property string subtitle
                    required property string cover
                    width: results.cellWidth
                    height: results.cellHeight
                    CatalogueListCard {
                        objectName: "musicSearchCard_" + cell.key
                        anchors.fill: parent
                        anchors.margins: Metrics.gapTiny
                        title: cell.title
                        subtitle: cell.subtitle
                        cover: cell.cover
                        onTapped: tab.open(cell.key)
                        onHeld: tab.hold(cell.key)
                    }
                }
                footer: Item {
                    width: results.width
                    height: searcher.loadingMore ? Metrics.busyRing + Metrics.gap : 0
                    BusyIndicator {
                        objectName: "musicSearchMore"
                        anchors.centerIn: parent
                        width: Metrics.busyRing
                        height: Metrics.busyRing
                        running: searcher.loadingMore
                        visible: running
                    }
                }
            }
        }
    }
}
