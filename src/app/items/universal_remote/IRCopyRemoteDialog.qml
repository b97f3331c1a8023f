import QtQuick
import QtQuick.Controls
import Quorvel.items
// Copies a remote of the building's library (infrared or radio, as `radio`
// says) to a transmitter: a tap on a tile asks for the new name, then the
// copy is stored and the dialog closes. A source whose transmitter is gone
// is moved rather than copied. Not closed by a tap outside it.
//   Component { id: copier; IRCopyRemoteDialog {} }
//   DialogHost.show(copier, opener, {buildingId: 1, itemId: 124, radio: false})
BaseDialogStructure {
    id: d
    property int buildingId
    property int itemId
    property bool radio: false
    // Only the tiles of remotes that changed are drawn again.
    readonly property RemoteCopyRows remotes: RemoteCopyRows { buildingId: d.buildingId; radio: d.radio }

    objectName: "irCopyRemoteDialog"
    title: Loc.s.remoteCopySelect
    closePolicy: Popup.CloseOnEscape
    sizeRow: DialogSizes.IrCopyRemote

    Component {
        id: copyName
        RenameDialog {
            id: naming
            property string sourceId
            text: ""
            title: Loc.s.remoteEnterName
            minLength: 0
            onResult: name => {
                if (RemoteCopies.copy(d.buildingId, naming.sourceId, d.itemId, name))
                    d.close()
            }
        }
    }

    // The name's dialog belongs to the dialog, not to the grid's cell.
    function copyFrom(sourceId) {
        DialogHost.show(copyName, d.contentItem, {sourceId: sourceId})
    }

    GridView {
        id: grid
        objectName: "copyRemoteGrid"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth
        model: d.remotes
        delegate: Item {
            id: cell
            required property var remote
            width: grid.cellWidth
            height: grid.cellHeight
            RemoteTile {
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                remote: cell.remote
                pressedAction: function() { d.copyFrom(cell.remote.id) }
            }
        }
    }
}
