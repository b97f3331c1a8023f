import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The Bluetooth receiver of a zone's board, as its file on the board says:
// PIN, name, pairing without PIN, and the paired devices with the zone each
// plays to. Every change is a board command; the board's answer has the
// file read again, so what shows is what the board wrote. Buttons wait for
// the first read. Refresh reads the file again (one read at a time).
//   Component { id: bluetooth; BluetoothConfigDialog {} }
//   DialogHost.show(bluetooth, anItem, {buildingId: 1, itemId: 112})
BaseDialogStructure {
    id: d
    property alias buildingId: bt.buildingId
    property alias itemId: bt.itemId
    readonly property alias bluetooth: bt
    readonly property bool landscape: width > height

    objectName: "bluetoothConfigDialog"
    title: Loc.s.zoneBluetoothTitle
    sizeRow: DialogSizes.ZoneBluetooth
    onAboutToShow: bt.load()

    ZoneBluetooth { id: bt }

    function valueOr(text) { return text.length ? text : Loc.s.zoneSoundUnknown }

    Component {
        id: pinDialog
        RenameDialog {
            title: Loc.s.zoneBluetoothNewPassword
            minLength: 0
            pattern: "^[0-9]{6}$"
            textDirection: Qt.LeftToRight
            onResult: text => bt.changePin(text)
        }
    }
    Component {
        id: nameDialog
        RenameDialog {
            title: Loc.s.zoneBluetoothNewName
            minLength: 0
            onResult: text => bt.changeName(text)
        }
    }
    Component {
        id: areaPicker
        PickerDialog {
            property string address
            title: Loc.s.zoneBluetoothSelectArea
            onSelected: (key, row) => bt.moveDevice(address, Number(key))
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property string address
            onResult: ok => {
                if (ok)
                    bt.removeDevice(address)
            }
        }
    }

    leftBar: [
        ToolButton {
            objectName: "bluetoothRefresh"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Item {
                Picture {
                    id: refreshPicture
                    anchors.centerIn: parent
                    name: "Reload"
                    size: Metrics.iconMedium
                    color: Theme.textColor
                    RotationAnimator on rotation {
                        id: turn
                        running: false
                        from: 0
                        to: 360
                        duration: 1500
                    }
                }
            }
            onClicked: {
                turn.stop()
                refreshPicture.rotation = 0
                turn.start()
                bt.load()
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap

        GridLayout {
            Layout.fillWidth: true
            columns: d.landscape ? 3 : 1
            columnSpacing: Metrics.gap
            rowSpacing: Metrics.gap
            DialogStyledButton {
                objectName: "bluetoothPin"
                Layout.fillWidth: true
                enabled: bt.loaded
                text: Loc.s.zoneBluetoothPassword + " : " + d.valueOr(bt.pin)
                onClicked: DialogHost.show(pinDialog, d.contentItemArea, {text: bt.pin})
            }
            DialogStyledButton {
                objectName: "bluetoothName"
                Layout.fillWidth: true
                enabled: bt.loaded
                text: Loc.s.zoneBluetoothDeviceName + " : " + d.valueOr(bt.deviceName)
                onClicked: DialogHost.show(nameDialog, d.contentItemArea, {text: bt.deviceName})
            }
            CheckBox {
                objectName: "bluetoothWithoutPin"
                Layout.fillWidth: true
                enabled: bt.loaded
                checked: bt.withoutPin
                text: Loc.s.zoneBluetoothWithoutPin
                // The choice toggles what the file says; the box follows the file.
                onToggled: {
                    bt.toggleWithoutPin()
                    checked = Qt.binding(function() { return bt.withoutPin })
                }
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Loc.s.zoneBluetoothDevices
            color: Theme.onSurface
            font.pixelSize: Metrics.fontBody
        }
        ListView {
            objectName: "bluetoothDevices"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapSmall
            model: bt.devices
            delegate: ItemDelegate {
                id: row
                required property string address
                required property string name
                required property string areaName
                objectName: "bluetoothDevice_" + address
                width: ListView.view.width
                onClicked: {
                    if (bt.canMoveDevices)
                        DialogHost.show(areaPicker, d.contentItemArea, {model: bt.areas, address: row.address})
                }
                contentItem: RowLayout {
                    spacing: Metrics.gap
                    ToolButton {
                        objectName: "bluetoothDeviceDelete"
                        contentItem: Picture {
                            name: "Delete"
                            color: Theme.danger
                            size: Metrics.iconMedium
                        }
                        onClicked: DialogHost.show(deleteQuestion, d.contentItemArea,
                                                   {text: Loc.s.zoneBluetoothDeleteQuestion, address: row.address})
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.name
                        color: Theme.onSurface
                        font.pixelSize: Metrics.fontBody
                        elide: Text.ElideRight
                    }
                    Label {
                        text: d.valueOr(row.areaName)
                        color: Theme.muted
                        font.pixelSize: Metrics.fontBody
                    }
                }
            }
        }
    }
}
