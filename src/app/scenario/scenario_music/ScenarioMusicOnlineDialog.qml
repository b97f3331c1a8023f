import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The catalogue playlist a music step plays: public playlists or the user's
// own, a page at a time as the grid is scrolled to its end. A card closes,
// then selected(id, name); closing otherwise answers nothing. Until the
// first card arrives the grid shows empty placeholders.
//   Component { id: playlists; ScenarioMusicOnlineDialog { onSelected: (id, name) => ... } }
//   DialogHost.show(playlists, anItem, {})
BaseDialogStructure {
    id: d
    readonly property alias lists: lists
    signal selected(int id, string name)

    objectName: "scenarioMusicOnlineDialog"
    title: Loc.s.musicStepSelectPlaylist

    MusicStepPlaylists { id: lists }
    Component.onCompleted: lists.selectTab(0)

    function choose(id, name) {
        d.close()
        d.selected(id, name)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            Repeater {
                model: [Loc.s.musicStepPublic, Loc.s.musicStepPersonal]
                delegate: DialogStyledButton {
                    required property int index
                    required property string modelData
                    objectName: "musicPlaylistTab" + index
                    buttonStyle: lists.tab === index ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                    text: modelData
                    onClicked: {
                        if (lists.tab !== index)
                            lists.selectTab(index)
                    }
                }
            }
        }

        GridView {
            id: grid
            objectName: "musicPlaylistGrid"
            visible: lists.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            readonly property int columns: Math.max(1, Math.floor(width / Metrics.tileSize))
            cellWidth: width / columns
            cellHeight: cellWidth + Metrics.listRow
            model: lists.count > 0 ? lists : null
            ScrollBar.vertical: ScrollBar {}
            onAtYEndChanged: {
                if (atYEnd && lists.count > 0)
                    lists.fetchMore()
            }
            delegate: Item {
                id: cell
                required property string key
                required property int playlistId
                required property string name
                required property string owner
                required property string cover
                width: grid.cellWidth
                height: grid.cellHeight
                Button {
                    objectName: "musicPlaylist_" + cell.key
                    anchors.fill: parent
                    anchors.margins: Metrics.gapTiny
                    background: Rectangle {
                        radius: Metrics.radius
                        color: Theme.surfaceRaised
                    }
                    contentItem: ColumnLayout {
                        spacing: Metrics.gapTiny
                        MusicCover {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: Math.max(1, cell.width - Metrics.listRow)
                            Layout.preferredHeight: Layout.preferredWidth
                            url: cell.cover
                            radius: Metrics.radius
                        }
                        Label {
                            Layout.fillWidth: true
                            text: cell.name
                            textFormat: Text.PlainText
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontSmall
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: cell.owner
                            textFormat: Text.PlainText
                            color: Theme.muted
                            font.pixelSize: Metrics.fontCaption
                            elide: Text.ElideRight
                        }
                    }
                    onClicked: d.choose(cell.playlistId, cell.name)
                }
            }
        }
        // Placeholders while no card has come.
        GridView {
            id: placeholders
            objectName: "musicPlaylistPlaceholders"
            visible: lists.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            interactive: false
            readonly property int columns: Math.max(1, Math.floor(width / Metrics.tileSize))
            cellWidth: width / columns
            cellHeight: cellWidth + Metrics.listRow
            model: lists.pageSize
            delegate: Rectangle {
                width: placeholders.cellWidth - Metrics.gapCompact
                height: placeholders.cellHeight - Metrics.gapCompact
                radius: Metrics.radius
                color: Theme.surfaceRaised
                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    running: placeholders.visible
                    NumberAnimation { to: 0.4; duration: 700 }
                    NumberAnimation { to: 1; duration: 700 }
                }
            }
        }
    }
}
