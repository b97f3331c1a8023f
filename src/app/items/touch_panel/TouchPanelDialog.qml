import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The administrator's dialog of a wall panel: scene access, the settings and
// alarm-panel rights and the regions the panel is given, saved through the
// cloud (the dialog closes on the server's "ok", after which the panel is
// asked to synchronise). The status icon shows whether the panel has been
// heard within its liveness window. The pairing card takes the one-time code
// the panel shows on its registration page; until then the panel is served
// nothing.
//   Component { id: touchPanelDialog; TouchPanelDialog {} }
//   DialogHost.show(touchPanelDialog, anItem, {item: panelObject})
BaseDialogStructure {
    id: d
    objectName: "touchPanelDialog"
    property ItemObject item
    property var group: null
    property var members: item ? [item] : []
    readonly property alias access: access

    title: Loc.s.tpAccessTitle
    sizeRow: DialogSizes.TouchPanel

    TouchPanelAccess {
        id: access
        item: d.item
        onSaved: {
            d.close()
            Snackbars.show("", Loc.s.tpSaved)
        }
        // Saved on the server: the panel takes it at its next synchronisation.
        onSavedUnsynced: {
            d.close()
            Snackbars.show("", Loc.s.tpSavedPanelFollows)
        }
        onFailed: Snackbars.show("", Loc.s.tpSaveFailed)
    }

    // The save button and the status icon side by side, the icon centred
    // on the button and kept off the panel's corner.
    leftBar: [
        Row {
            objectName: "saveAndStatus"
            spacing: Metrics.spacing
            leftPadding: Metrics.spacing
            rightPadding: Metrics.spacing
            ShellButton {
                id: saveButton
                objectName: "saveButton"
                enabled: !access.saving
                text: access.saving ? "" : Loc.s.tpSave
                buttonStyle: Theme.accentButtonStyle
                onClicked: access.save()
                BusyIndicator {
                    anchors.centerIn: parent
                    width: Metrics.iconMini
                    height: Metrics.iconMini
                    running: access.saving
                    visible: access.saving
                }
            }
            Picture {
                objectName: "statusIcon"
                anchors.verticalCenter: saveButton.verticalCenter
                name: access.online ? "Wifi" : "Warning"
                size: Metrics.iconBox
            }
        }
    ]

    component AccessButton: AbstractButton {
        id: button
        property string picture
        property bool value
        width: Metrics.fieldWidth
        // As tall as its picture, box and text: a fixed height let them run
        // over the regions title below.
        height: implicitHeight
        contentItem: ColumnLayout {
            Picture {
                name: button.picture
                size: Metrics.iconLarge
                Layout.preferredWidth: Metrics.iconLarge
                Layout.preferredHeight: Metrics.iconLarge
                Layout.alignment: Qt.AlignHCenter
            }
            CheckBox {
                objectName: "check"
                checked: button.value
                enabled: false
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: button.text
                color: Theme.onSurface
                font.pixelSize: Metrics.fontSmall
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true

        ColumnLayout {
            id: body
            width: parent.width
            spacing: Metrics.gap

            Rectangle {
                objectName: "pairingCard"
                Layout.fillWidth: true
                implicitHeight: pairingColumn.implicitHeight + Metrics.padding
                radius: Metrics.radiusSmall
                color: Theme.surfaceRaised
                ColumnLayout {
                    id: pairingColumn
                    anchors.fill: parent
                    anchors.margins: Metrics.spacing
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            text: Loc.s.tpPairingCode
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                            Layout.fillWidth: true
                        }
                        Label {
                            objectName: "pairingState"
                            text: access.confirmed ? Loc.s.tpPaired : access.paired ? Loc.s.tpWaitingForPanel : Loc.s.tpNotPaired
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontSmall
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        TextField {
                            id: codeField
                            objectName: "pairingCodeField"
                            Layout.fillWidth: true
                            placeholderText: Loc.s.tpPairingHint
                            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                            maximumLength: 16
                            // Digits read left to right in every language.
                            LayoutMirroring.enabled: false
                            horizontalAlignment: Text.AlignLeft
                            onAccepted: pairButton.clicked()
                        }
                        ShellButton {
                            id: pairButton
                            objectName: "pairButton"
                            text: Loc.s.tpPair
                            enabled: codeField.text.length > 0
                            onClicked: {
                                if (access.pair(codeField.text) === "")
                                    codeField.text = ""
                                else
                                    Snackbars.show("", Loc.s.tpPairingRefused)
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: sceneColumn.implicitHeight + Metrics.padding
                radius: Metrics.radiusSmall
                color: Theme.surfaceRaised
                ColumnLayout {
                    id: sceneColumn
                    anchors.fill: parent
                    anchors.margins: Metrics.spacing
                    Label {
                        text: Loc.s.tpScenarioAccess
                        color: Theme.onSurface
                        font.pixelSize: Metrics.fontBody
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Repeater {
                            model: [Loc.s.tpScenarioEnable, Loc.s.tpScenarioDisable, Loc.s.tpScenarioReadOnly]
                            delegate: Button {
                                required property string modelData
                                required property int index
                                objectName: "scenario" + index
                                Layout.fillWidth: true
                                text: modelData
                                checkable: true
                                checked: access.scenario === index
                                onClicked: access.setScenario(index)
                            }
                        }
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: Metrics.gap
                AccessButton {
                    objectName: "settingsAccess"
                    text: Loc.s.tpSettings
                    picture: "Settings"
                    value: access.settings
                    onClicked: access.toggleSettings()
                }
                AccessButton {
                    objectName: "securityAccess"
                    visible: access.showSecurity
                    text: Loc.s.tpSecurity
                    picture: "RedShield"
                    value: access.security
                    onClicked: access.toggleSecurity()
                }
            }

            Label {
                text: Loc.s.tpRegions
                color: Theme.onSurface
                font.pixelSize: Metrics.fontLarge
                Layout.alignment: Qt.AlignHCenter
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                ShellButton {
                    objectName: "selectAll"
                    text: Loc.s.tpSelectAll
                    onClicked: access.selectAll(true)
                }
                ShellButton {
                    objectName: "deleteAll"
                    text: Loc.s.tpDeleteAll
                    onClicked: access.selectAll(false)
                }
            }
            // Keyed by region: a tap changes what its row shows, and no
            // row is made again (rebuilt rows would linger until their
            // deferred deletion under new ones).
            Repeater {
                model: access.regionRows
                delegate: ItemDelegate {
                    id: regionRow
                    required property int regionId
                    required property string regionName
                    required property bool regionChecked
                    objectName: "region" + regionId
                    Layout.fillWidth: true
                    onClicked: access.toggleRegion(regionRow.regionId)
                    contentItem: RowLayout {
                        CheckBox {
                            objectName: "regionCheck"
                            checked: regionRow.regionChecked
                            enabled: false
                        }
                        Label {
                            objectName: "regionName"
                            text: regionRow.regionName
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                            Layout.fillWidth: true
                            // Beside its box in every language, whatever the
                            // script of the name (set, so that it is mirrored).
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }
}
