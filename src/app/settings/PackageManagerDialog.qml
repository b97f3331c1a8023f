import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The installer's package tool: a main board typed by uid, the devices
// reserved for it on the server (green once the server confirmed them), and
// the package's default database sent to the main board once the list
// matches the server.
//   Component { id: packages; PackageManagerDialog {} }
//   DialogHost.show(packages, anItem)
BaseDialogStructure {
    id: d
    readonly property alias packages: packages

    objectName: "packageManagerDialog"
    title: Loc.s.packageTitle
    sizeRow: DialogSizes.PackageManager

    PackageManagerModel { id: packages }

    Component {
        id: uidEditor
        RenameDialog {
            title: Loc.s.packageEnterUid
            minLength: 0
            textDirection: Qt.LeftToRight
            onResult: text => packages.add(text)
        }
    }
    Component {
        id: uploader
        PackageDatabaseUploaderDialog {}
    }

    leftBar: [
        Column {
            spacing: Metrics.gapCompact
            DialogStyledButton {
                objectName: "packageSend"
                text: Loc.s.packageSendToDevice
                enabled: packages.canSend
                onClicked: DialogHost.show(uploader, d.contentItemArea, {packages: packages})
            }
            DialogStyledButton {
                objectName: "packageSave"
                visible: packages.changedList
                text: Loc.s.packageSave
                onClicked: packages.save()
            }
        }
    ]

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        contentHeight: body.implicitHeight
        ColumnLayout {
            id: body
            width: parent.width
            spacing: Metrics.gapCompact

            RowLayout {
                visible: !packages.mainDeviceFound
                Layout.fillWidth: true
                spacing: Metrics.gapCompact
                TextField {
                    id: uidField
                    objectName: "packageUidField"
                    Layout.fillWidth: true
                    enabled: !packages.loading
                    placeholderText: Loc.s.packageDeviceId
                    horizontalAlignment: TextInput.AlignLeft
                    font.pixelSize: Metrics.fontLarge
                    color: Theme.textColor
                    rightPadding: scanButton.width
                    ToolButton {
                        id: scanButton
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        contentItem: Picture { name: "Image"; size: Metrics.iconBox }
                        onClicked: packages.scanCode()
                    }
                }
                DialogStyledButton {
                    objectName: "packageInquire"
                    enabled: !packages.loading && !packages.mainDeviceFound
                    text: packages.loading ? "" : Loc.s.packageInquire
                    onClicked: packages.inquire(uidField.text)
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: packages.loading
                        running: visible
                        width: Metrics.iconBox
                        height: Metrics.iconBox
                    }
                }
            }

            Rectangle {
                objectName: "packageMainCard"
                visible: packages.mainDeviceFound
                Layout.fillWidth: true
                Layout.preferredHeight: Metrics.thumbnail + 2 * Metrics.gapCompact
                radius: Metrics.radiusMedium
                color: Theme.flowMenuColor
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    spacing: Metrics.spacing
                    NetworkImageIO {
                        Layout.preferredWidth: Metrics.thumbnail
                        Layout.preferredHeight: Metrics.thumbnail
                        url: packages.mainPicture
                        defaultImage: "Device"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: packages.mainUid; color: Theme.textColor; font.pixelSize: Metrics.fontBody }
                        Label { text: packages.mainName; color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
                    }
                    ToolButton {
                        objectName: "packageRemoveMain"
                        contentItem: Picture { name: "Delete"; size: Metrics.iconBox; color: Theme.danger }
                        onClicked: packages.removeMain()
                    }
                }
            }

            RowLayout {
                visible: packages.mainDeviceFound
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Loc.s.packageAddedDevices
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                ToolButton {
                    objectName: "packageAdd"
                    contentItem: Picture { name: "Plus"; size: Metrics.iconBox }
                    onClicked: DialogHost.show(uidEditor, d.contentItemArea, {text: ""})
                }
                ToolButton {
                    contentItem: Picture { name: "Image"; size: Metrics.iconBox }
                    onClicked: packages.scanCode()
                }
            }

            Repeater {
                model: packages.mainDeviceFound ? packages.rows : null
                delegate: Rectangle {
                    id: sub
                    required property string uid
                    required property string name
                    required property bool saved
                    required property url picture
                    objectName: "packageDevice_" + uid
                    Layout.fillWidth: true
                    Layout.preferredHeight: Metrics.thumbnail + 2 * Metrics.gapCompact
                    radius: Metrics.radiusMedium
                    color: saved ? Theme.success : Theme.flowMenuColor
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: Metrics.gapCompact
                        spacing: Metrics.spacing
                        NetworkImageIO {
                            Layout.preferredWidth: Metrics.thumbnail
                            Layout.preferredHeight: Metrics.thumbnail
                            url: sub.picture
                            defaultImage: "Device"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Label { text: sub.uid; color: Theme.textColor; font.pixelSize: Metrics.fontBody }
                            Label { text: sub.name; color: Theme.textColor; font.pixelSize: Metrics.fontSmall }
                        }
                        ToolButton {
                            contentItem: Picture { name: "Delete"; size: Metrics.iconBox; color: Theme.danger }
                            onClicked: packages.remove(sub.uid)
                        }
                    }
                }
            }
        }
    }
}
