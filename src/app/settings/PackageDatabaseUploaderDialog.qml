import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Sends a package's default database to its main board in three steps:
// preparing the database, reaching the board, sending the file. Each step
// shows nothing, a spinner or a check mark. Closing ends the account's
// interest in the board.
//   DialogHost.show(uploader, anItem, {packages: aPackageManagerModel})
BaseDialogStructure {
    id: d
    property PackageManagerModel packages: null
    readonly property alias upload: upload

    objectName: "packageDatabaseUploaderDialog"
    title: Loc.s.packageDbTitle
    sizeRow: DialogSizes.PackageDatabase
    onClosed: upload.close()

    PackageUploaderModel {
        id: upload
        manager: d.packages
    }

    component Step: Rectangle {
        id: step
        property int mark: 0
        property string text
        Layout.fillWidth: true
        Layout.preferredHeight: Metrics.listRow
        radius: Metrics.radiusMedium
        color: Theme.flowMenuColor
        RowLayout {
            anchors.fill: parent
            anchors.margins: Metrics.gapCompact
            spacing: Metrics.spacing
            Item {
                Layout.preferredWidth: Metrics.iconSmall
                Layout.preferredHeight: Metrics.iconSmall
                BusyIndicator {
                    anchors.fill: parent
                    visible: step.mark === 1
                    running: visible
                }
                Picture {
                    anchors.centerIn: parent
                    visible: step.mark === 2
                    name: "Checked"
                    size: Metrics.iconSmall
                    color: Theme.success
                }
            }
            Label {
                Layout.fillWidth: true
                text: step.text
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        Step { objectName: "packageStepPrepared"; mark: upload.prepared; text: Loc.s.packageDbPreparing }
        Step { objectName: "packageStepConnected"; mark: upload.connected; text: Loc.s.packageDbConnecting }
        Step { objectName: "packageStepSent"; mark: upload.sent; text: Loc.s.packageDbSending }
        Label {
            Layout.fillWidth: true
            text: Loc.s.packageDbCheckConnection
            wrapMode: Text.WordWrap
            color: Theme.textColor
            font.pixelSize: Metrics.fontSmall
        }
        Item { Layout.fillHeight: true }
    }
}
