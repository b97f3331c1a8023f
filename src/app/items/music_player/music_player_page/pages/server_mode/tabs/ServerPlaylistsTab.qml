import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The catalogue's playlists: the best ones or the user's own, with edit and
// delete on the user's own, under a carousel of special playlists. Both load
// when the tab first shows; scrolling to the end asks for the next page of
// the list. "Add" and a card's edit button open the playlist editor, and a
// save the server took reloads the list from its first page; delete asks
// first and reloads when the server agreed. While the carousel or a first
// page loads, "Add" and the next page wait.
//   ServerPlaylistsTab { buildingId: 1; itemId: 112 }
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
    property bool autoPlay: true
    readonly property alias playlists: playlists
    readonly property alias specialPlaylists: specialPlaylists
    readonly property alias scroll: scroll
    readonly property bool busy: playlists.busy || specialPlaylists.loading

    objectName: "serverPlaylistsTab"

    PlaylistsTabModel {
        id: playlists
        buildingId: tab.buildingId
        itemId: tab.itemId
    }
    CataloguePlaylists {
        id: specialPlaylists
        buildingId: tab.buildingId
        itemId: tab.itemId
        sort: MusicSort.Top
        onlySpecials: true
    }
    function start() {
        playlists.start()
        specialPlaylists.start()
    }
    Component.onCompleted: {
        if (tab.visible)
            tab.start()
    }
    onVisibleChanged: {
        if (tab.visible)
            tab.start()
    }

    Component {
        id: playlistDialog
        MusicPlaylistDialog {}
    }
    Component {
        id: editDialog
        MusicEditPlaylistDialog {
            onSaved: ok => {
                if (ok)
                    playlists.reload()
            }
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property int playlistId
            onResult: ok => {
                if (ok)
                    playlists.remove(playlistId)
            }
        }
    }

    function open(key: string): var {
        return DialogHost.show(playlistDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                                     record: playlists.record(key)})
    }
    function openSpecial(recordId: int): var {
        return DialogHost.show(playlistDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId,
                                                     record: specialPlaylists.record(String(recordId))})
    }
    // A playlist to change, or a new one when the record is empty.
    function edit(record: var): var {
        return DialogHost.show(editDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId, record: record})
    }
    function askDelete(playlistId: int): var {
        return DialogHost.show(deleteQuestion, tab, {text: Loc.s.cataloguePlaylistsDeleteQuestion,
                                                     playlistId: playlistId})
    }

    Flickable {
        id: scroll
        objectName: "playlistsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: tab.bottomInset
        ScrollBar.vertical: ScrollBar {}
        // The end reached exactly: the next page, unless the carousel or a
        // first page is loading (the list refuses the other cases itself).
        onAtYEndChanged: {
            if (atYEnd && contentHeight > height && !tab.busy)
                playlists.loadMore()
        }

        Column {
            id: content
            width: scroll.width
            topPadding: tab.topInset + MusicCardSizes.barCarouselTop
            bottomPadding: MusicCardSizes.bottomGap

            MusicCarousel {
                objectName: "playlistsCarousel"
                width: parent.width
                model: specialPlaylists
                autoPlay: tab.autoPlay
                onPressed: (recordId) => tab.openSpecial(recordId)
            }
            ColumnLayout {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                width: MusicCardSizes.columnWidth(tab.windowWidth) - 2 * MusicCardSizes.columnPadding
                spacing: 0

                Flow {
                    objectName: "playlistsCards"
                    Layout.fillWidth: true
                    Layout.topMargin: MusicCardSizes.columnPadding
                    Repeater {
                        model: playlists.lists
                        delegate: MusicSecondCardWidget {
                            id: card
                            required property string key
                            required recordId
                            required title
                            required property string subtitle
                            required cover
                            required property bool own
                            objectName: "playlistCard_" + key
                            subTitle: subtitle
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            tail: own ? ownButtons : null
                            onPressed: tab.open(card.key)

                            Component {
                                id: ownButtons
                                Column {
                                    RoundButton {
                                        objectName: "playlistEdit"
                                        flat: true
                                        padding: Metrics.gapThin
                                        contentItem: Picture {
                                            name: "Pencil"
                                            color: Theme.success
                                            size: Metrics.iconTiny
                                        }
                                        onClicked: tab.edit(playlists.record(card.key))
                                    }
                                    RoundButton {
                                        objectName: "playlistDelete"
                                        flat: true
                                        padding: Metrics.gapThin
                                        contentItem: Picture {
                                            name: "Delete"
                                            color: Theme.danger
                                            size: Metrics.iconTiny
                                        }
                                        onClicked: tab.askDelete(card.recordId)
                                    }
                                }
                            }
                        }
                    }
                    Repeater {
                        model: playlists.lists.count === 0 && !playlists.finished ? MusicCardSizes.placeholderCount : 0
                        delegate: MusicSecondCardWidget {
                            objectName: "playlistPlaceholder"
                            windowWidth: tab.windowWidth
                            availableWidth: column.width
                            shimmer: true
                            inert: true
                        }
                    }
                }
                Label {
                    objectName: "playlistsEmpty"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: playlists.lists.count === 0 && playlists.finished
                    text: Loc.s.catalogueNoPlaylists
                    color: Theme.muted
                    font.pixelSize: Metrics.fontBody
                }
                BusyIndicator {
                    objectName: "playlistsLoadingMore"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: MusicCardSizes.loadingPadding
                    visible: playlists.loadingMore
                    running: visible
                }
            }
        }
    }

    // The top bar over the body: the two orders, and "Add".
    Rectangle {
        objectName: "playlistsBar"
        anchors.left: parent.left
        anchors.right: parent.right
        y: tab.topInset
        height: MusicCardSizes.tabBarHeight
        color: Theme.dialogBackground
        opacity: 0.9

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: MusicCardSizes.margin
            anchors.rightMargin: MusicCardSizes.margin
            spacing: Metrics.gapTiny
            Repeater {
                model: [Loc.s.cataloguePlaylistsBest, Loc.s.cataloguePlaylistsMine]
                delegate: DialogStyledButton {
                    required property int index
                    required property string modelData
                    objectName: "playlistsOrder" + index
                    Layout.preferredHeight: MusicCardSizes.toggleHeight
                    buttonStyle: Object.assign({}, (playlists.mine ? 1 : 0) === index
                                                   ? Theme.accentButtonStyle : Theme.simpleButtonStyle,
                                               {radius: MusicCardSizes.toggleRadius})
                    text: modelData
                    onClicked: playlists.setMine(index === 1)
                }
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                id: add
                objectName: "playlistsAdd"
                Layout.preferredHeight: MusicCardSizes.toggleHeight
                enabled: !tab.busy
                buttonStyle: Theme.infoButtonStyle
                text: Loc.s.cataloguePlaylistsAdd
                contentItem: Row {
                    spacing: MusicCardSizes.margin
                    Picture {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "Plus"
                        color: add.buttonStyle.textColor
                        size: Metrics.iconTiny
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: add.text
                        font: add.font
                        color: add.buttonStyle.textColor
                    }
                }
                onClicked: tab.edit({})
            }
        }
    }
}
