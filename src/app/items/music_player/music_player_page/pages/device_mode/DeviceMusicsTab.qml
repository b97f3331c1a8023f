import QtQuick
import QtQuick.Controls
import Quorvel.items
// The songs of this computer as cards, as many columns as fit two hundred
// pixels each; a press plays from that song on (or flips its selection while
// selecting), a long press starts selecting.
LocalTabLayout {
    id: tab
    required property LocalMusic local

    actions: [ LocalSongActions { local: tab.local } ]

    LocalSongGrid {
        id: songGrid
        anchors.fill: parent
        visible: tab.local.songs.count > 0
        objectName: "localSongGrid"
        model: tab.local.songs
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string artist
            required property bool selected
            required property string picture
            width: songGrid.cellWidth
            height: songGrid.cellHeight
            DeviceMusicView {
                objectName: "localSong" + cell.index
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                name: cell.name
                artist: cell.artist
                tagPicture: cell.picture
                selected: cell.selected
                onClicked: tab.local.press(cell.index)
                onLongPressed: tab.local.longPress(cell.index)
            }
        }
    }
    Label {
        objectName: "localNoSong"
        anchors.centerIn: parent
        visible: tab.local.songs.count === 0
        text: tab.local.scanning ? Loc.s.localScanning : Loc.s.localNoSong
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
    }
}
