import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvel.items
// The storage of this computer: its music folders' songs in four tabs
// (songs, artists, folders, favourites); the page's tab bar picks one.
Item {
    id: view
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property int currentTab: 0
    // The page's header over this view: the tabs start below it.
    property real topInset: 0
    readonly property alias local: local

    objectName: "musicDeviceView"

    LocalMusic {
        id: local
        buildingId: view.buildingId
        itemId: view.itemId
        onFolderWanted: folderDialog.open()
    }

    FolderDialog {
        id: folderDialog
        objectName: "localFolderDialog"
        title: Loc.s.localChooseFolder
        onAccepted: local.folderChosen(folderDialog.selectedFolder)
        onRejected: local.folderCancelled()
    }

    StackLayout {
        objectName: "localTabs"
        anchors.fill: parent
        anchors.topMargin: view.topInset
        currentIndex: view.currentTab
        DeviceMusicsTab { local: local }
        DeviceArtistsTab { local: local }
        DeviceFoldersTab { local: local }
        DeviceFavoutitesTab {}
    }
}
