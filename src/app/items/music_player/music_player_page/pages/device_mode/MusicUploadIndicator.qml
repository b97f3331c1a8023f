import QtQuick
import QtQuick.Controls
import Quorvel.items
// The page bar's upload mark: shown while songs go to the board's card; a press shows the queue.
Item {
    id: mark
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId

    objectName: "musicUploadIndicator"
    visible: local.uploading
    implicitWidth: visible ? button.implicitWidth : 0
    implicitHeight: button.implicitHeight

    LocalMusic {
        id: local
        buildingId: mark.buildingId
        itemId: mark.itemId
    }

    Component {
        id: uploadList
        MusicUploadingDialog {}
    }

    Button {
        id: button
        objectName: "musicUploadIndicatorButton"
        anchors.centerIn: parent
        icon.source: Pictures.icon("Upgrade", Theme.textColor)
        icon.color: "transparent"
        text: Loc.s.localUploading
        onClicked: DialogHost.show(uploadList, mark, {buildingId: mark.buildingId, itemId: mark.itemId})
        BusyIndicator {
            anchors.fill: parent
            padding: 0
            running: mark.visible
            opacity: 0.3
        }
    }
}
