import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The catalogue's home: the carousel of special songs, the newest songs (as
// many as the window's width allows), exclusive playlists and top artists.
// The four lists are asked for at once when the tab is first made and kept
// while the user moves between tabs; only their first page is shown. A song
// plays in the zone with its whole list; a long press offers the user's
// playlists; a playlist or an artist opens its dialog.
//   ServerHomeTab { buildingId: 1; itemId: 112; onChangeTab: (index) => ... }
Item {
    id: tab
    // The zone songs are played in: its building and its item id.
    property int buildingId
    property int itemId
    property real windowWidth: Window.width
    // The page's bars over this view: its header above, its play bar and
    // tab bar below. Controls stay clear of them; the scroll ends above the
    // bottom ones.
    property real topInset: 0
    property real bottomInset: 0
    property bool autoPlay: true
    readonly property int newSongCount: MusicCardSizes.newSongCount(windowWidth)
    readonly property alias newSongs: newSongs
    readonly property alias specialSongs: specialSongs
    readonly property alias playlists: playlists
    readonly property alias artists: artists
    // "See all": the page shows that tab.
    signal changeTab(int index)

    objectName: "serverHomeTab"

    CatalogueSongs {
        id: newSongs
        buildingId: tab.buildingId
        itemId: tab.itemId
        sort: MusicSort.Newest
        onlyNewMusics: true
    }
    CatalogueSongs {
        id: specialSongs
        buildingId: tab.buildingId
        itemId: tab.itemId
        sort: MusicSort.Top
        onlySpecials: true
    }
    CataloguePlaylists {
        id: playlists
        sort: MusicSort.Exclusive
        limitation: 6
    }
    CatalogueArtists {
        id: artists
        sort: MusicSort.Top
        limitation: 12
    }
    Component.onCompleted: {
        newSongs.start()
        playlists.start()
        artists.start()
        specialSongs.start()
    }

    Component {
        id: songPlaylistsDialog
        MusicSongPlaylistsDialog {}
    }
    Component {
        id: playlistDialog
        MusicPlaylistDialog {}
    }
    Component {
        id: artistDialog
        MusicArtistDialog {}
    }
    function openSongPlaylists(list: CatalogueList, recordId: int) {
        DialogHost.show(songPlaylistsDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                                   record: list.record(String(recordId))})
    }

    Flickable {
        id: scroll
        objectName: "serverHomeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: tab.bottomInset
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroll.width
            topPadding: Math.max(MusicCardSizes.carouselTop, tab.topInset + MusicCardSizes.margin)
            bottomPadding: MusicCardSizes.homeBottomGap

            MusicCarousel {
                objectName: "homeCarousel"
                width: parent.width
                model: specialSongs
                fallback: "MusicDefaultSpecial"
                hasLongPress: true
                autoPlay: tab.autoPlay
                onPressed: (recordId) => specialSongs.play(String(recordId))
                onLongPress: (recordId) => tab.openSongPlaylists(specialSongs, recordId)
            }
            ColumnLayout {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                width: MusicCardSizes.columnWidth(tab.windowWidth) - 2 * MusicCardSizes.columnPadding
                spacing: 0

                MusicSectionHeader {
                    objectName: "homeNewSongsHeader"
                    Layout.fillWidth: true
                    title: Loc.s.catalogueNewSongs
                    action: Loc.s.catalogueSeeAll
                    onActivated: tab.changeTab(1)
                }
                Flow {
                    objectName: "homeNewSongs"
                    Layout.fillWidth: true
                    Repeater {
                        model: newSongs
                        delegate: MusicFirstCardWidget {
                            required property int index
                            required property string key
                            required recordId
                            required title
                            required subTitle
                            required cover
                            objectName: "homeSong_" + key
                            visible: index < tab.newSongCount
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            fallback: "MusicDefault"
                            hasLongPress: true
                            onPressed: (rid) => newSongs.play(String(rid))
                            onLongPress: (rid) => tab.openSongPlaylists(newSongs, rid)
                        }
                    }
                    Repeater {
                        model: newSongs.count === 0 && !newSongs.finished ? tab.newSongCount : 0
                        delegate: MusicFirstCardWidget {
                            objectName: "homeSongPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            shimmer: true
                        }
                    }
                }

                Label {
                    objectName: "homeNoSongs"
                    visible: newSongs.count === 0 && newSongs.finished
                    text: Loc.s.catalogueNoSongs
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                MusicSectionHeader {
                    objectName: "homePlaylistsHeader"
                    Layout.fillWidth: true
                    title: Loc.s.cataloguePlaylists
                    action: Loc.s.catalogueSeeAll
                    onActivated: tab.changeTab(3)
                }
                Flow {
                    objectName: "homePlaylists"
                    Layout.fillWidth: true
                    Repeater {
                        model: playlists
                        delegate: MusicSecondCardWidget {
                            required property string key
                            required recordId
                            required title
                            required subTitle
                            required cover
                            objectName: "homePlaylist_" + key
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            onPressed: (rid) => DialogHost.show(playlistDialog, tab,
                                                              {buildingId: tab.buildingId, itemId: tab.itemId,
                                                               record: playlists.record(String(rid))})
                        }
                    }
                    Repeater {
                        model: playlists.count === 0 && !playlists.finished ? playlists.limitation : 0
                        delegate: MusicSecondCardWidget {
                            objectName: "homePlaylistPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            shimmer: true
                            inert: true
                        }
                    }
                }

                Label {
                    objectName: "homeNoPlaylists"
                    visible: playlists.count === 0 && playlists.finished
                    text: Loc.s.catalogueNoPlaylists
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                MusicSectionHeader {
                    objectName: "homeArtistsHeader"
                    Layout.fillWidth: true
                    title: Loc.s.catalogueArtists
                    action: Loc.s.catalogueSeeAll
                    onActivated: tab.changeTab(2)
                }
                Flow {
                    objectName: "homeArtists"
                    Layout.fillWidth: true
                    Repeater {
                        model: artists
                        delegate: MusicFirstCardWidget {
                            required property string key
                            required recordId
                            required title
                            required subTitle
                            required cover
                            objectName: "homeArtist_" + key
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            fallback: "MusicDefault"
                            circle: true
                            onPressed: (rid) => DialogHost.show(artistDialog, tab,
                                                              {buildingId: tab.buildingId, itemId: tab.itemId,
                                                               record: artists.record(String(rid))})
                        }
                    }
                    Repeater {
                        model: artists.count === 0 && !artists.finished ? artists.limitation : 0
                        delegate: MusicFirstCardWidget {
                            objectName: "homeArtistPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            circle: true
                            shimmer: true
                        }
                    }
                }
                Label {
                    objectName: "homeNoArtists"
                    visible: artists.count === 0 && artists.finished
                    text: Loc.s.catalogueNoArtists
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
            }
        }
    }
}
