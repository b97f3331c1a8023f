import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The catalogue's songs, newest music only, in the order the user picks
// (newest at first), page by page as the list is scrolled to its end, under
// a carousel of special songs. A new order starts again at page 1; pages of
// the old order that come late are dropped. A song plays in the zone with
// every song received so far; a long press offers the user's playlists.
//   ServerMusicsTab { buildingId: 1; itemId: 112 }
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
    readonly property alias songs: songs
    readonly property alias specialSongs: specialSongs
    readonly property alias scroll: scroll

    objectName: "serverMusicsTab"

    CatalogueSongs {
        id: songs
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
    MusicSortChoices {
        id: sortChoices
        withUserStyle: true
    }
    Component.onCompleted: {
        songs.start()
        specialSongs.start()
    }

    Component {
        id: songPlaylistsDialog
        MusicSongPlaylistsDialog {}
    }
    Component {
        id: sortPicker
        PickerDialog {
            title: Loc.s.catalogueSortBy
            onSelected: (key, row) => songs.setSort(Number(key))
        }
    }
    function openSongPlaylists(list: CatalogueList, recordId: int) {
        DialogHost.show(songPlaylistsDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                                   record: list.record(String(recordId))})
    }

    Flickable {
        id: scroll
        objectName: "serverMusicsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: tab.bottomInset
        ScrollBar.vertical: ScrollBar {}
        // The end reached exactly: the next page, unless one is on its way
        // or the list has ended (the list itself refuses those).
        onAtYEndChanged: {
            if (atYEnd && contentHeight > height)
                songs.fetchMore()
        }

        Column {
            id: content
            width: scroll.width
            topPadding: Math.max(MusicCardSizes.carouselTop, tab.topInset + MusicCardSizes.margin)
            bottomPadding: MusicCardSizes.bottomGap

            MusicCarousel {
                objectName: "musicsCarousel"
                width: parent.width
                model: specialSongs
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
                    objectName: "musicsHeader"
                    Layout.fillWidth: true
                    title: Loc.s.catalogueSongs
                    action: songs.sortTitle
                    onActivated: DialogHost.show(sortPicker, tab, {model: sortChoices})
                }
                Flow {
                    objectName: "musicsCards"
                    Layout.fillWidth: true
                    Repeater {
                        model: songs
                        delegate: MusicFirstCardWidget {
                            required property string key
                            required recordId
                            required title
                            required subTitle
                            required cover
                            objectName: "musicsSong_" + key
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            hasLongPress: true
                            onPressed: (rid) => songs.play(String(rid))
                            onLongPress: (rid) => tab.openSongPlaylists(songs, rid)
                        }
                    }
                    Repeater {
                        model: songs.count === 0 && !songs.finished ? songs.limitation : 0
                        delegate: MusicFirstCardWidget {
                            objectName: "musicsSongPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            shimmer: true
                        }
                    }
                }
                Label {
                    objectName: "musicsEmpty"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: songs.count === 0 && songs.finished
                    text: Loc.s.catalogueNoSongs
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                BusyIndicator {
                    objectName: "musicsLoadingMore"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: songs.loadingMore
                    running: visible
                }
            }
        }
    }
}
