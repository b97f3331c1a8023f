import QtQuick
import Quorvel.items
// The dialogs a remote's tile opens, declared by the view that shows the
// tiles so that they outlive a redraw of its grid: a tap opens the control
// of the remote's subtype (its row's control), a long press the remote's
// actions, whose edit opens the editor of the remote's kind once the actions
// have closed. Every dialog belongs to `opener`.
//   RemoteDialogs { id: remoteDialogs; opener: view.contentItem }
//   RemoteTile { remote: r; dialogs: remoteDialogs }
QtObject {
    id: r
    property Item opener

    readonly property Component keyPad: Component { IRRemoteDialog {} }
    readonly property Component airConditioner: Component { ACDialog {} }
    readonly property Component actions: Component {
        RemoteActionsDialog {
            id: actions
            onEditAsked: r.edit(actions.buildingId, actions.remoteId)
        }
    }
    readonly property Component remoteEditor: Component { URRemoteEditDialog {} }
    readonly property Component airConditionerEditor: Component { ACEditDialog {} }

    // `remote`: {id, buildingId}.
    function openRemote(remote, transmitter) {
        var ac = Remotes.control(remote.buildingId, remote.id) === Remotes.AirConditioner
        DialogHost.show(ac ? r.airConditioner : r.keyPad, r.opener,
                        {buildingId: remote.buildingId, remoteId: remote.id, transmitter: transmitter})
    }

    function openActions(remote) {
        DialogHost.show(r.actions, r.opener, {buildingId: remote.buildingId, remoteId: remote.id})
    }

    function edit(buildingId, remoteId) {
        var ac = Remotes.control(buildingId, remoteId) === Remotes.AirConditioner
        DialogHost.show(ac ? r.airConditionerEditor : r.remoteEditor, r.opener,
                        {buildingId: buildingId, remoteId: remoteId})
    }
}
