import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// How to add an infrared remote: learned key by key, copied from the
// library, a new air conditioner taught by hand, or a device type of the
// maker's code database (then its brands, then the brand tester). Every
// button closes the dialog first, then selected(choice, "IR") follows:
// 0 raw, -2 copy, -1 air conditioner, else the device type's id. With the
// new remote's record, AddRemoteFlow carries the flow on.
//   Component { id: addInfrared; AddIRRemoteDialog { onSelected: (choice, type) => ... } }
//   DialogHost.show(addInfrared, opener, {buildingId: 1, remoteJson: record, transmitter: item})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteJson
    property ItemObject transmitter
    // Shown instead of the cloud's answer (previews).
    property var sample: null
    readonly property alias devicesList: devices
    signal selected(int choice, string type)

    function choose(choice) {
        close()
        selected(choice, "IR")
    }

    objectName: "addIRRemoteDialog"
    title: Loc.s.rcAddIRRemote
    sizeRow: DialogSizes.AddIrRemote

    IRDeviceList { id: devices }
    Component.onCompleted: d.sample ? devices.show(d.sample) : devices.load()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        DialogStyledButton {
            objectName: "addRawRemote"
            Layout.fillWidth: true
            text: Loc.s.rcAddRawRemote
            onClicked: d.choose(0)
        }
        DialogStyledButton {
            objectName: "addCopyRemote"
            Layout.fillWidth: true
            text: Loc.s.rcCopyExisting
            onClicked: d.choose(-2)
        }
        DialogStyledButton {
            objectName: "addAirConditioner"
            Layout.fillWidth: true
            text: Loc.s.rcAddAirConditioner
            onClicked: d.choose(-1)
        }
        Label {
            objectName: "addSelectBelow"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Loc.s.rcSelectBelow
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "devicesBusy"
                anchors.centerIn: parent
                visible: devices.loading
                running: visible
            }
            GridView {
                id: grid
                objectName: "deviceGrid"
                anchors.fill: parent
                visible: !devices.loading
                clip: true
                readonly property int columns: RemoteCodes.columns(d.windowWidth)
                cellWidth: width / columns
                cellHeight: cellWidth
                model: devices.devices
                delegate: Item {
                    id: device
                    required property int deviceId
                    required property string name
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Button {
                        objectName: "device" + device.index
                        anchors.fill: parent
                        anchors.margins: Metrics.spacing / 2
                        onClicked: d.choose(device.deviceId)
                        contentItem: ColumnLayout {
                            spacing: Metrics.spacing / 2
                            Image {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: Metrics.iconLarge
                                Layout.preferredHeight: Metrics.iconLarge
                                sourceSize: Qt.size(Metrics.iconLarge, Metrics.iconLarge)
                                source: Pictures.icon(Remotes.picture(device.deviceId), Theme.textColor)
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: device.name
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontSmall
                            }
                        }
                    }
                }
            }
        }
    }
}
