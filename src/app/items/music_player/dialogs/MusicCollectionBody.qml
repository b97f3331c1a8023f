import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// What the album, artist and playlist dialogs show: a progress ring until
// page 1 is in, then one scroll with the header card, the follow button
// (where the collection has one), the albums (an artist's) and the songs,
// and under it the zone's play bar while the zone plays something. Reaching
// the end of the scroll asks for the next page of songs.
//   MusicCollectionBody { anchors.fill: parent; view: album; buildingId: 1; itemId: 112 }
Item {
    id: body
    required property CatalogueDialogBase view
    property int buildingId
    property int itemId
    // The follow button: shown, its state and its busy ring.
    property bool showFollow: false
    property bool following: false
    property bool followBusy: false
    // An artist's albums (roles albumId, name, faName, cover); none for the others.
    property KeyedListModel albums: null
    readonly property MusicPlayerObject zone: ItemObjects.forItem(buildingId, itemId) as MusicPlayerObject
    readonly property alias scroll: scroll

    signal followPressed()
    signal songPressed(string key)
    // A long press; `at` is where it was pressed, in the body.
    signal songHeld(string key, point at)
    signal albumPressed(string key)

    BusyIndicator {
        objectName: "collectionLoading"
        anchors.centerIn: parent
        width: Metrics.busyRing
        height: Metrics.busyRing
        running: !body.view.loaded
        visible: running
    }

    Flickable {
        id: scroll
        objectName: "collectionScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: playBar.visible ? playBar.top : parent.bottom
        visible: body.view.loaded
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // Only at the very end, and only songs: the albums stay at page 1.
        onContentYChanged: {
            if (contentHeight > height && contentY + height >= contentHeight - 1)
                body.view.fetchMore()
        }

        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 0

            // The header: the collection's picture with its name over a
            // faded copy, as wide as the window and a 2.3th of it high.
            MusicSecondCardWidget {
                objectName: "collectionHeader"
                Layout.alignment: Qt.AlignHCenter
                recordId: 0
                inert: true
                cover: body.view.cover
                title: body.view.title
                subTitle: body.view.subtitle
                fontSize: Metrics.fontTitle
                availableWidth: scroll.width
                cardWidth: windowWidth
                cardHeight: windowWidth / 2.3
            }

            MusicFollowingButtonWidget {
                objectName: "collectionFollow"
                Layout.alignment: Qt.AlignHCenter
                visible: body.showFollow
                enabled: body.view.mayFollow
                busy: body.followBusy
                following: body.following
                onPressed: body.followPressed()
            }

            ColumnLayout {
                id: sections
                readonly property real columnWidth: Math.min(scroll.width - 2 * Metrics.gap, Metrics.catalogueColumnMax)
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: columnWidth
                Layout.maximumWidth: columnWidth
                spacing: 0

                MusicSectionHeader {
                    objectName: "collectionAlbumsTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: Metrics.gapLarge
                    visible: body.albums !== null && body.albums.count > 0
                    title: Loc.s.catalogueAlbums
                }
                Flow {
                    Layout.fillWidth: true
                    visible: body.albums !== null && body.albums.count > 0
                    Repeater {
                        model: body.albums
                        delegate: MusicThirdCardWidget {
                            required property string key
                            required property int albumId
                            required property string name
                            required property string faName
                            required cover
                            objectName: "collectionAlbum_" + key
                            availableWidth: sections.columnWidth
                            recordId: albumId
                            title: name
                            subTitle: faName
                            onPressed: body.albumPressed(key)
                        }
                    }
                }

                MusicSectionHeader {
                    objectName: "collectionSongsTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: Metrics.gapLarge
                    title: Loc.s.catalogueSongs
                }
                Label {
                    objectName: "collectionNoSongs"
                    Layout.topMargin: Metrics.gap
                    visible: body.view.songs.count === 0
                    text: Loc.s.catalogueNoSongs
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                Flow {
                    objectName: "collectionSongs"
                    Layout.fillWidth: true
                    Repeater {
                        model: body.view.songs
                        delegate: MusicSecondCardWidget {
                            id: songCard
                            required property string key
                            required property int songId
                            required property string name
                            required property string subtitle
                            required cover
                            // Where the card was last touched: the remove menu opens there.
                            property point touched
                            objectName: "collectionSong_" + key
                            availableWidth: sections.columnWidth
                            recordId: songId
                            title: name
                            subTitle: subtitle
                            hasLongPress: true
                            PointHandler {
                                onActiveChanged: {
                                    if (active)
                                        songCard.touched = point.position
                                }
                            }
                            onPressed: body.songPressed(key)
                            onLongPress: body.songHeld(key, songCard.mapToItem(body, songCard.touched.x,
                                                                               songCard.touched.y))
                        }
                    }
                }
            }

            BusyIndicator {
                objectName: "collectionLoadingMore"
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Metrics.gap
                Layout.preferredWidth: Metrics.busyRing
                Layout.preferredHeight: Metrics.busyRing
                running: body.view.loadingMore
                visible: running
            }
        }
    }

    MusicPlayBar {
        id: playBar
        objectName: "collectionPlayBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? implicitHeight : 0
        buildingId: body.buildingId
        itemId: body.itemId
        // Whatever the zone plays, a catalogue song named by its id only too.
        visible: playBar.playing.hasSong
    }
}
