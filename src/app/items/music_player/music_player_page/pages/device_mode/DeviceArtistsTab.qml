import QtQuick
import QtQuick.Controls
import Quorvel.items
// The artists of the songs, each once, laid out like the songs.
LocalTabLayout {
    id: tab
    required property LocalMusic local

    actions: [ LocalSongActions { local: tab.local } ]

    LocalSongGrid {
        id: artistGrid
        anchors.fill: parent
        visible: tab.local.songs.count > 0
        objectName: "localArtistGrid"
        model: tab.local.artists
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string picture
            width: artistGrid.cellWidth
            height: artistGrid.cellHeight
            DeviceMusicView {
                objectName: "localArtist" + cell.index
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                name: cell.name
                picture: "Artist"
                tagPicture: cell.picture
                pressable: false
            }
        }
    }
    Label {
        anchors.centerIn: parent
        visible: tab.local.songs.count === 0
        text: Loc.s.localNoSong
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
    }
}
