import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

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

            // The header: the collection's picture with its name over a faded copy.
            Rectangle {
                objectName: "collectionHeader"
                Layout.fillWidth: true
                Layout.margins: Metrics.gapSmall
                Layout.preferredHeight: Math.min(scroll.width / 2.3, Metrics.catalogueHeaderMax)
                radius: Metrics.radiusLarge
                color: Theme.flowMenuColor
                clip: true
                NetworkImageIO {
                    anchors.fill: parent
                    opacity: 0.2
                    url: body.view.cover
                    fit: "cover"
                }
                RowLayout {
                    anchors.fill: parent
                    spacing: 0
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.margins: Metrics.gapLarge
                        spacing: Metrics.gapSmall
                        Label {
                            objectName: "collectionTitle"
                            Layout.fillWidth: true
                            text: body.view.title
                            textFormat: Text.PlainText
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontTitle
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: body.view.subtitle
                            textFormat: Text.PlainText
                            color: Theme.muted
                            font.pixelSize: Metrics.fontTitle
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    MusicCollectionCover {
                        Layout.preferredWidth: parent.height
                        Layout.preferredHeight: parent.height
                        url: body.view.cover
                    }
                }
            }

            Button {
                objectName: "collectionFollow"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Metrics.gapLarge
                Layout.preferredWidth: Metrics.catalogueFollowWidth
                visible: body.showFollow
                enabled: !body.followBusy
                checkable: false
                highlighted: body.following
                text: body.following ? Loc.s.catalogueFollowing : Loc.s.catalogueFollow
                onClicked: body.followPressed()
                BusyIndicator {
                    anchors.centerIn: parent
                    width: Metrics.iconMedium
                    height: Metrics.iconMedium
                    running: body.followBusy
                    visible: running
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                id: sections
                readonly property real columnWidth: Math.min(scroll.width - 2 * Metrics.gap, Metrics.catalogueColumnMax)
                Layout.preferredWidth: columnWidth
                Layout.maximumWidth: columnWidth
                spacing: 0

                Label {
                    objectName: "collectionAlbumsTitle"
                    Layout.topMargin: Metrics.gapLarge
                    visible: body.albums !== null && body.albums.count > 0
                    text: Loc.s.catalogueAlbums
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                }
                Flow {
                    Layout.fillWidth: true
                    visible: body.albums !== null && body.albums.count > 0
                    spacing: Metrics.gapSmall
                    Repeater {
                        model: body.albums
                        delegate: ItemDelegate {
                            id: albumCard
                            required property string key
                            required property string name
                            required property string faName
                            required property string cover
                            objectName: "collectionAlbum_" + key
                            width: Math.min(Metrics.cardMaxWidth, sections.columnWidth)
                            height: Metrics.catalogueSongCard
                            background: Rectangle {
                                radius: height / 2
                                color: Theme.flowMenuColor
                            }
                            contentItem: RowLayout {
                                spacing: Metrics.gap
                                MusicCollectionCover {
                                    Layout.preferredWidth: albumCard.height - Metrics.gap
                                    Layout.preferredHeight: albumCard.height - Metrics.gap
                                    url: albumCard.cover
                                    round: true
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        Layout.fillWidth: true
                                        text: albumCard.name
                                        textFormat: Text.PlainText
                                        color: Theme.textColor
                                        font.pixelSize: Metrics.fontBody
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: albumCard.faName
                                        textFormat: Text.PlainText
                                        color: Theme.muted
                                        font.pixelSize: Metrics.fontSmall
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                            }
                            onClicked: body.albumPressed(key)
                        }
                    }
                }

                Label {
                    objectName: "collectionSongsTitle"
                    Layout.topMargin: Metrics.gapLarge
                    text: Loc.s.catalogueSongs
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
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
                    spacing: Metrics.gapSmall
                    Repeater {
                        model: body.view.songs
                        delegate: ItemDelegate {
                            id: songCard
                            required property string key
                            required property string name
                            required property string subtitle
                            required property string cover
                            objectName: "collectionSong_" + key
                            width: Math.min(Metrics.cardMaxWidth, sections.columnWidth)
                            height: Metrics.catalogueSongCard
                            padding: 0
                            background: Rectangle {
                                radius: Metrics.radiusLarge
                                color: Theme.flowMenuColor
                            }
                            contentItem: RowLayout {
                                spacing: Metrics.gap
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: Metrics.gapLarge
                                    spacing: Metrics.gapTiny
                                    Label {
                                        Layout.fillWidth: true
                                        text: songCard.name
                                        textFormat: Text.PlainText
                                        color: Theme.textColor
                                        font.pixelSize: Metrics.fontBody
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: songCard.subtitle
                                        textFormat: Text.PlainText
                                        color: Theme.muted
                                        font.pixelSize: Metrics.fontBody
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                                MusicCollectionCover {
                                    Layout.preferredWidth: songCard.height
                                    Layout.preferredHeight: songCard.height
                                    url: songCard.cover
                                }
                            }
                            onClicked: body.songPressed(key)
                            onPressAndHold: body.songHeld(key, songCard.mapToItem(body, pressX, pressY))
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
        visible: body.zone !== null && body.zone.state.songName !== ""
    }
}
