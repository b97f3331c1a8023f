import QtQuick
import Quorvel.items
// The remote editor under the name the remote tiles' edit action opens.
//   Component { id: remoteEditor; URRemoteEditDialog {} }
//   DialogHost.show(remoteEditor, opener, {buildingId: 1, remoteId: "3100001"})
RemoteEditorDialog {
}
