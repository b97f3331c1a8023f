import QtQuick
import QtQuick.Controls
import Quorvel.settings

// The camera tab in a frame of its own, until the building settings frame
// holds it (and for the gallery and the demo).
//   Component { id: cameraTab; CameraTabDialog {} }
//   DialogHost.show(cameraTab, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId
    objectName: "cameraTabDialog"
    title: tab.title
    sizeRow: DialogSizes.CameraAdd
    leftBar: tab.leftBar

    CameraTab {
        id: tab
        anchors.fill: parent
        buildingId: d.buildingId
    }
}
