import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Links a channel of a camera to a region: the region and the one or two
// parameters the camera's type names. Stays open across saves (a second link
// needs only a changed parameter); the camera tab redraws when it closes.
//   Component { id: link; AddToRegionDialog { onClosed: ... } }
//   DialogHost.show(link, anItem, {cameras: aCameraTabModel, cameraId: 401})
BaseDialogStructure {
    id: d
    property CameraTabModel cameras
    property int cameraId
    property int regionId: 0
    property bool busy: false
    property bool showErrors: false
    readonly property string title1: cameras ? cameras.paramTitle(cameraId, 1) : ""
    readonly property string title2: cameras ? cameras.paramTitle(cameraId, 2) : ""

    objectName: "addToRegionDialog"
    title: Loc.s.cameraLinkAdd
    sizeRow: DialogSizes.CameraToRegion

    Connections {
        target: d.cameras
        function onFinished(kind, result) {
            if (kind === "link")
                d.busy = false
        }
    }

    function save() {
        showErrors = true
        if (busy || !cameras || regionId < 1)
            return
        if ((title1.length > 0 && param1.text.length === 0) || (title2.length > 0 && param2.text.length === 0))
            return
        busy = true
        cameras.addLink(cameraId, regionId, param1.text, param2.text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gapSmall
        ComboBox {
            objectName: "linkRegionChoice"
            Layout.fillWidth: true
            model: d.cameras ? d.cameras.regions : null
            textRole: "name"
            currentIndex: -1
            displayText: currentIndex < 0 ? Loc.s.structureSelectRegion : currentText
            onActivated: (index) => d.regionId = d.cameras.regions.value(index, "regionId")
        }
        Label {
            visible: d.showErrors && d.regionId < 1
            text: Loc.s.cameraRegionEmpty
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        TextField {
            id: param1
            objectName: "linkParam1"
            visible: d.title1.length > 0
            Layout.fillWidth: true
            placeholderText: d.title1
        }
        Label {
            visible: d.showErrors && d.title1.length > 0 && param1.text.length === 0
            text: d.title1 + Loc.s.cameraEnterSuffix
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        TextField {
            id: param2
            objectName: "linkParam2"
            visible: d.title2.length > 0
            Layout.fillWidth: true
            placeholderText: d.title2
        }
        Label {
            visible: d.showErrors && d.title2.length > 0 && param2.text.length === 0
            text: d.title2 + Loc.s.cameraEnterSuffix
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        Item { Layout.fillHeight: true }
        DialogStyledButton {
            objectName: "linkSave"
            Layout.alignment: Qt.AlignHCenter
            visible: !d.busy
            text: Loc.s.cameraSaveLink
            onClicked: d.save()
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: d.busy
            running: d.busy
        }
    }
}
