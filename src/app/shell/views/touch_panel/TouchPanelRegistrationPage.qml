import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Route "/tpRegistration": this installation waits to be registered as a
// wall panel. It shows the QR code of its registration link and its
// identity, and the one-time pairing code the administrator types in the
// panel's dialog; while the page is open a board on the local network may
// ask for the identity and assign one. The panel's database, once it arrives, signs
// it in and the session leaves this page.
Page {
    id: page
    objectName: "TouchPanelRegistrationPage"
    property string route: "/tpRegistration"
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    TouchPanelRegistrationController { id: reg }

    background: Rectangle { color: Theme.buildingBackground }

    header: Rectangle {
        objectName: "appBar"
        height: Metrics.barHeight
        color: Theme.appBarColor
        Label {
            objectName: "pageTitle"
            text: Loc.s.tpTitle
            color: Theme.textColor
            font.pixelSize: Metrics.fontTitle
            font.bold: true
            anchors.left: parent.left
            anchors.leftMargin: Metrics.padding
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    GridLayout {
        anchors.centerIn: parent
        // Side by side in landscape, one above the other in portrait.
        flow: page.width > page.height ? GridLayout.LeftToRight : GridLayout.TopToBottom
        columnSpacing: Metrics.padding * 2
        rowSpacing: Metrics.padding * 2

        QrCodeItem {
            objectName: "qrCode"
            visible: reg.qrCode !== ""
            text: reg.qrLink
            Layout.preferredWidth: Math.min(Metrics.qrCode, page.width - Metrics.padding * 2)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: Qt.AlignHCenter
        }

        ColumnLayout {
            objectName: "identityCards"
            visible: reg.uid !== ""
            Layout.maximumWidth: Metrics.cardMaxWidth
            Layout.preferredWidth: Math.min(Metrics.cardMaxWidth, page.width - Metrics.padding * 2)
            spacing: Metrics.spacing

            Repeater {
                model: [
                    { name: "deviceIdCard", label: Loc.s.tpDeviceId, value: reg.uid },
                    { name: "deviceTypeCard", label: Loc.s.tpDeviceType, value: reg.deviceType },
                    { name: "versionCard", label: Loc.s.tpVersion, value: reg.version },
                    { name: "pairingCodeCard", label: Loc.s.tpPairingCode, value: reg.pairingCode }
                ]
                delegate: Rectangle {
                    required property var modelData
                    objectName: modelData.name
                    visible: modelData.value !== ""
                    // A screen reader reads each card as its label, then its value.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label
                    Accessible.description: modelData.value
                    Layout.fillWidth: true
                    implicitHeight: row.implicitHeight + 2 * Metrics.gap
                    radius: Metrics.radiusSmall
                    color: Theme.surfaceRaised
                    RowLayout {
                        id: row
                        anchors.fill: parent
                        anchors.margins: Metrics.gap
                        Label {
                            text: modelData.label
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "value"
                            text: modelData.value
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                            // Whole, over two lines where it must: the id is
                            // typed or compared character by character.
                            wrapMode: Text.WrapAnywhere
                            horizontalAlignment: Text.AlignRight
                            Layout.maximumWidth: Metrics.idMaxWidth
                            // An id reads left to right in every language.
                            LayoutMirroring.enabled: false
                        }
                    }
                }
            }
            Label {
                objectName: "pairingCodeHelp"
                visible: reg.pairingCode !== ""
                Layout.fillWidth: true
                text: Loc.s.tpPairingCodeHelp
                color: Theme.onSurface
                font.pixelSize: Metrics.fontSmall
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            objectName: "waiting"
            visible: reg.uid === ""
            spacing: Metrics.gapLarge
            Label {
                text: Loc.s.tpWaitingForData
                color: Theme.onSurface
                font.pixelSize: Metrics.fontBody
                Layout.alignment: Qt.AlignHCenter
            }
            BusyIndicator {
                running: parent.visible
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
