import QtQuick
import Quorvel

// The remote editor under the name the remote tiles' edit action opens.
//   DialogHost.open("URRemoteEditDialog", {buildingId: 1, remoteId: "3100001"}, anItem)
RemoteEditorDialog {
}
