import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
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
    property real windowWidth: Window.width
    // The page's bars over this view: its header above, its play bar and
    // tab bar below. Controls stay clear of them; the scroll ends above the
    // bottom ones.
    property real topInset: 0
    property real bottomInset: 0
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
        anchors.topMargin: tab.topInset + Metrics.gapCompact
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
            ReadingField {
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

            Flickable {
                id: results
                objectName: "musicSearchResults"
                anchors.fill: parent
                visible: !searcher.searching
                contentWidth: width
                contentHeight: resultsColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                bottomMargin: tab.bottomInset
                ScrollBar.vertical: ScrollBar {}
                onAtYEndChanged: {
                    if (atYEnd && contentHeight > height && searcher.results.count > 0)
                        searcher.loadMore()
                }

                ColumnLayout {
                    id: resultsColumn
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: MusicCardSizes.columnWidth(tab.windowWidth) - 2 * MusicCardSizes.columnPadding
                    spacing: 0

                    // One card kind per result kind: small square cards for
                    // songs, pills for artists and albums, wide cards for
                    // playlists.
                    Flow {
                        id: cards
                        objectName: "musicSearchCards"
                        Layout.fillWidth: true
                        Repeater {
                            model: searcher.kind === 0 ? searcher.results : null
                            delegate: MusicFirstCardWidget {
                                required property string key
                                required recordId
                                required title
                                required property string subtitle
                                required cover
                                objectName: "musicSearchCard_" + key
                                subTitle: subtitle
                                windowWidth: tab.windowWidth
                                availableWidth: cards.width
                                hasLongPress: true
                                onPressed: tab.open(key)
                                onLongPress: tab.hold(key)
                            }
                        }
                        Repeater {
                            model: searcher.kind === 1 || searcher.kind === 2 ? searcher.results : null
                            delegate: MusicThirdCardWidget {
                                required property string key
                                required recordId
                                required title
                                required property string subtitle
                                required cover
                                objectName: "musicSearchCard_" + key
                                subTitle: subtitle
                                windowWidth: tab.windowWidth
                                availableWidth: cards.width
                                onPressed: tab.open(key)
                            }
                        }
                        Repeater {
                            model: searcher.kind === 3 ? searcher.results : null
                            delegate: MusicSecondCardWidget {
                                required property string key
                                required recordId
                                required title
                                required property string subtitle
                                required cover
                                objectName: "musicSearchCard_" + key
                                subTitle: subtitle
                                windowWidth: tab.windowWidth
                                availableWidth: cards.width
                                onPressed: tab.open(key)
                            }
                        }
                    }
                    Label {
                        objectName: "musicSearchEmpty"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: MusicCardSizes.loadingPadding
                        visible: searcher.searched && !searcher.searching && searcher.results.count === 0
                        text: Loc.s.catalogueNothingFound
                        color: Theme.muted
                        font.pixelSize: Metrics.fontBody
                    }
                    BusyIndicator {
                        objectName: "musicSearchMore"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: MusicCardSizes.loadingPadding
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
