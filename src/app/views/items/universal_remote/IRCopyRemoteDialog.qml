import QtQuick
import QtQuick.Controls
import Quorvel

// Copies a remote of the building's library (infrared or radio, as `radio`
// says) to a transmitter: a tap on a tile asks for the new name, then the
// copy is stored and the dialog closes. A source whose transmitter is gone
// is moved rather than copied. Not closed by a tap outside it.
//   DialogHost.open("IRCopyRemoteDialog", {buildingId: 1, itemId: 124, radio: false}, anItem)
BaseDialogStructure {
    id: d
    property int buildingId
    property int itemId
    property bool radio: false
    readonly property var remotes: RemoteCopies.candidates(buildingId, radio)

    objectName: "irCopyRemoteDialog"
    title: Loc.s.remoteCopySelect
    closePolicy: Popup.CloseOnEscape
    portraitSize: Qt.size(Math.min(windowWidth, 400), Math.min(windowHeight, 800))
    landscapeSize: portraitSize

    function copyFrom(sourceId, anchor) {
        var ask = DialogHost.open("RenameDialog", {text: "", title: Loc.s.remoteEnterName, minLength: 0}, anchor)
        if (ask)
            ask.result.connect(function(name) {
                if (RemoteCopies.copy(d.buildingId, sourceId, d.itemId, name))
                    d.close()
            })
    }

    GridView {
        id: grid
        objectName: "copyRemoteGrid"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth
        model: d.remotes
        delegate: Item {
            id: cell
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            RemoteTile {
                anchors.fill: parent
                anchors.margins: 5
                remote: cell.modelData
                pressedAction: function() { d.copyFrom(cell.modelData.id, cell) }
            }
        }
    }
}
