import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The catalogue's playlists: the best ones or the user's own, with edit and
// delete on the user's own. The first page loads when the tab first shows;
// scrolling to the end asks for the next. "Add" and a card's edit button
// open the playlist editor, and a save the server took reloads the list from
// its first page; delete asks first and reloads when the server agreed.
//   ServerPlaylistsTab { buildingId: 1; itemId: 112 }
Item {
    id: tab
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    readonly property alias playlists: playlists

    objectName: "serverPlaylistsTab"

    PlaylistsTabModel {
        id: playlists
        buildingId: tab.buildingId
        itemId: tab.itemId
    }
    Component.onCompleted: {
        if (tab.visible)
            playlists.start()
    }
    onVisibleChanged: {
        if (tab.visible)
            playlists.start()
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
    // A playlist to change, or a new one when the record is empty.
    function edit(record: var): var {
        return DialogHost.show(editDialog, tab, {buildingId: tab.buildingId, itemId: tab.itemId, record: record})
    }
    function askDelete(playlistId: int): var {
        return DialogHost.show(deleteQuestion, tab, {text: Loc.s.cataloguePlaylistsDeleteQuestion,
                                                     playlistId: playlistId})
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact

        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapTiny
            Repeater {
                model: [Loc.s.cataloguePlaylistsBest, Loc.s.cataloguePlaylistsMine]
                delegate: DialogStyledButton {
                    required property int index
                    required property string modelData
                    objectName: "playlistsOrder" + index
                    buttonStyle: (playlists.mine ? 1 : 0) === index ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                    text: modelData
                    onClicked: playlists.setMine(index === 1)
                }
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                objectName: "playlistsAdd"
                enabled: !playlists.busy
                buttonStyle: Theme.infoButtonStyle
                text: Loc.s.cataloguePlaylistsAdd
                onClicked: tab.edit({})
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                width: Metrics.busyRing
                height: Metrics.busyRing
                running: playlists.busy && playlists.lists.count === 0
                visible: running
            }

            GridView {
                id: grid
                objectName: "playlistsGrid"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                readonly property int columns: Math.max(1, Math.floor(width / Metrics.cardMaxWidth))
                cellWidth: width / columns
                cellHeight: Metrics.listRow + Metrics.gapLarge
                model: playlists.lists
                ScrollBar.vertical: ScrollBar {}
                onAtYEndChanged: {
                    if (atYEnd && count > 0)
                        playlists.loadMore()
                }
                delegate: Item {
                    id: cell
                    required property string key
                    required property int recordId
                    required property string title
                    required property string subtitle
                    required property string cover
                    required property bool own
                    width: grid.cellWidth
                    height: grid.cellHeight
                    CatalogueListCard {
                        objectName: "playlistCard_" + cell.key
                        anchors.fill: parent
                        anchors.margins: Metrics.gapTiny
                        title: cell.title
                        subtitle: cell.subtitle
                        cover: cell.cover
                        onTapped: tab.open(cell.key)

                        ToolButton {
                            objectName: "playlistEdit"
                            visible: cell.own
                            contentItem: Picture {
                                name: "Pencil"
                                color: Theme.success
                                size: Metrics.iconSmall
                            }
                            onClicked: tab.edit(playlists.record(cell.key))
                        }
                        ToolButton {
                            objectName: "playlistDelete"
                            visible: cell.own
                            contentItem: Picture {
                                name: "Delete"
                                color: Theme.danger
                                size: Metrics.iconSmall
                            }
                            onClicked: tab.askDelete(cell.recordId)
                        }
                    }
                }
                footer: Item {
                    width: grid.width
                    height: playlists.loadingMore ? Metrics.busyRing + Metrics.gap : 0
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: Metrics.busyRing
                        height: Metrics.busyRing
                        running: playlists.loadingMore
                        visible: running
                    }
                }
            }
        }
    }
}
