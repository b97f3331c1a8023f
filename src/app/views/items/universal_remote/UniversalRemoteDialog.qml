import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// A transmitter's remotes: one tile per library remote bound to it, 2
// columns below 450 pixels of width, else 4. The grid follows the library
// (it is redrawn whenever the transmitter redraws).
//   DialogHost.open("UniversalRemoteDialog", {item: transmitterObject}, anItem)
ItemDialog {
    id: d
    // Read again at every redraw of the transmitter.
    readonly property var remotes: d.item ? (d.item.revision, Remotes.remotesOf(d.item)) : []

    objectName: "universalRemoteDialog"

    content: GridView {
        id: grid
        objectName: "remoteGrid"
        readonly property int columns: width < 450 ? 2 : 4
        clip: true
        cellWidth: width / columns
        cellHeight: cellWidth
        boundsBehavior: Flickable.DragOverBounds
        model: d.remotes
        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight
            RemoteTile {
                anchors.fill: parent
                anchors.margins: Metrics.spacing / 2
                remote: modelData
                transmitter: d.item
            }
        }
    }
}
