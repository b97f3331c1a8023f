import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The catalogue's artists in the order the user picks (newest at first),
// page by page as the list is scrolled to its end, under a carousel of
// special artists. A new order starts again at page 1; pages of the old
// order that come late are dropped. An artist opens the artist dialog.
//   ServerArtistsTab { buildingId: 1; itemId: 112 }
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
    readonly property alias artists: artists
    readonly property alias specialArtists: specialArtists
    readonly property alias scroll: scroll

    objectName: "serverArtistsTab"

    CatalogueArtists {
        id: artists
        sort: MusicSort.Newest
    }
    CatalogueArtists {
        id: specialArtists
        sort: MusicSort.Top
        onlySpecials: true
    }
    MusicSortChoices {
        id: sortChoices
        withUserStyle: false
    }
    Component.onCompleted: {
        artists.start()
        specialArtists.start()
    }

    Component {
        id: artistDialog
        MusicArtistDialog {}
    }
    Component {
        id: sortPicker
        PickerDialog {
            title: Loc.s.catalogueSortBy
            onSelected: (key, row) => artists.setSort(Number(key))
        }
    }
    function openArtist(list: CatalogueList, recordId: int) {
        DialogHost.show(artistDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                            record: list.record(String(recordId))})
    }

    Flickable {
        id: scroll
        objectName: "serverArtistsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: tab.bottomInset
        ScrollBar.vertical: ScrollBar {}
        onAtYEndChanged: {
            if (atYEnd && contentHeight > height)
                artists.fetchMore()
        }

        Column {
            id: content
            width: scroll.width
            topPadding: Math.max(MusicCardSizes.carouselTop, tab.topInset + MusicCardSizes.margin)

            MusicCarousel {
                objectName: "artistsCarousel"
                width: parent.width
                model: specialArtists
                autoPlay: tab.autoPlay
                onPressed: (recordId) => tab.openArtist(specialArtists, recordId)
            }
            ColumnLayout {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                width: MusicCardSizes.columnWidth(tab.windowWidth) - 2 * MusicCardSizes.columnPadding
                spacing: 0

                MusicSectionHeader {
                    objectName: "artistsHeader"
                    Layout.fillWidth: true
                    title: Loc.s.catalogueArtists
                    action: artists.sortTitle
                    onActivated: DialogHost.show(sortPicker, tab, {model: sortChoices})
                }
                Flow {
                    objectName: "artistsCards"
                    Layout.fillWidth: true
                    Repeater {
                        model: artists
                        delegate: MusicFirstCardWidget {
                            required property string key
                            required recordId
                            required title
                            required subTitle
                            required cover
                            objectName: "artistsArtist_" + key
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            circle: true
                            onPressed: (rid) => tab.openArtist(artists, rid)
                        }
                    }
                    Repeater {
                        model: artists.count === 0 && !artists.finished ? artists.limitation : 0
                        delegate: MusicFirstCardWidget {
                            objectName: "artistsArtistPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            circle: true
                            shimmer: true
                        }
                    }
                }
                Label {
                    objectName: "artistsEmpty"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: artists.count === 0 && artists.finished
                    text: Loc.s.catalogueNoArtists
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                BusyIndicator {
                    objectName: "artistsLoadingMore"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: artists.loadingMore
                    running: visible
                }
            }
        }
    }
}
