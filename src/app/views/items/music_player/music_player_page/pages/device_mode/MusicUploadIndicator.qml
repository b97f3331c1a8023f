import QtQuick
import QtQuick.Controls
import Quorvel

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

    AppbarButton {
        id: button
        objectName: "musicUploadIndicatorButton"
        anchors.centerIn: parent
        action: function() { DialogHost.show(uploadList, mark, {buildingId: mark.buildingId, itemId: mark.itemId}) }
        Row {
            spacing: Metrics.gapSmall
            BusyIndicator {
                width: Metrics.iconBox
                height: Metrics.iconBox
                padding: 0
                running: mark.visible
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Loc.s.localUploading
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
        }
    }
}
