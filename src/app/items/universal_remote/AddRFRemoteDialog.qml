import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Adding a radio remote to a radio transmitter: a raw remote learned key by
// key, a copy of a library radio remote, or one of the four one-row presets
// (parking door, vertical and horizontal curtain, chandelier). The chosen
// remote goes to selected(json) after the dialog closed (AddRemoteFlow opens
// the remote editor on it, where it is learned and stored); the copy button
// closes it and asks for the copy with copyAsked().
//   Component { id: addRadio; AddRFRemoteDialog { onSelected: json => ...; onCopyAsked: ... } }
//   DialogHost.show(addRadio, opener, {buildingId: 1, itemId: 122})
//   DialogHost.show(addRadio, opener, {buildingId: 1, transmitter: t, remoteJson: template})
BaseDialogStructure {
    id: d
    property int buildingId
    property int itemId: transmitter ? transmitter.itemId : 0
    // Optional: the transmitter's ItemObject, and the template the opener made
    // (else one is made here).
    property ItemObject transmitter
    property string remoteJson
    signal selected(string remoteJson)
    signal copyAsked()
    readonly property string template: remoteJson !== "" ? remoteJson : RemoteCopies.radioTemplate(buildingId, itemId)
    readonly property var presets: (Loc.language, RemoteCopies.presets(buildingId, template))

    objectName: "addRFRemoteDialog"
    title: Loc.s.remoteAddRf
    sizeRow: DialogSizes.AddRfRemote

    function choose(json) {
        d.close()
        d.selected(json)
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        contentHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Metrics.gap
            DialogStyledButton {
                objectName: "addRawRemote"
                Layout.fillWidth: true
                text: Loc.s.remoteAddRaw
                icon.source: Pictures.icon("Plus", Theme.textColor)
                icon.color: "transparent"
                onClicked: d.choose(d.template)
            }
            DialogStyledButton {
                objectName: "copyRadioRemote"
                Layout.fillWidth: true
                text: Loc.s.remoteCopyExisting
                icon.source: Pictures.icon("Copy", Theme.textColor)
                icon.color: "transparent"
                onClicked: {
                    d.close()
                    d.copyAsked()
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Metrics.fontBody
                color: Theme.textColor
                text: Loc.s.remoteOrServer
            }
            GridLayout {
                objectName: "presetGrid"
                Layout.fillWidth: true
                columns: RemoteCopies.presetColumns(d.windowWidth)
                columnSpacing: Metrics.gap
                rowSpacing: Metrics.gap
                Repeater {
                    model: d.presets
                    delegate: AbstractButton {
                        id: preset
                        required property var modelData
                        required property int index
                        objectName: "radioPreset" + index
                        Layout.fillWidth: true
                        Layout.preferredHeight: Metrics.tileSize
                        onClicked: d.choose(modelData.json)
                        background: Rectangle {
                            radius: Metrics.radius
                            color: preset.pressed ? Theme.divider : Theme.surfaceRaised
                        }
                        contentItem: ColumnLayout {
                            spacing: Metrics.spacing / 2
                            Picture {
                                Layout.alignment: Qt.AlignHCenter
                                size: Metrics.iconLarge
                                name: preset.modelData.picture
                                color: Theme.textColor
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                font.pixelSize: Metrics.fontBody
                                color: Theme.textColor
                                text: preset.modelData.name
                            }
                        }
                    }
                }
            }
        }
    }
}
