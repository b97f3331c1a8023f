import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A stored remote's key pad: its rows, each laid out by the twelve-column
// rule (layouts and spacers sharing the width), under the transmitter's
// progress mark. A key with a code is sent (a long press sends the long
// form); a key without one starts learning, and the learning dialog opens
// once the board is in learn mode. Without its transmitter the dialog offers
// to bind the remote to one of the building's transmitters.
//   Component { id: keyPad; IRRemoteDialog {} }
//   DialogHost.show(keyPad, opener, {buildingId: 1, remoteId: "3100001", transmitter: t})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property ItemObject transmitter
    property int revision: 0
    readonly property bool connected: Remotes.hasTransmitter(buildingId, remoteId)
    // Read again at every redraw of the transmitter and after a key was
    // learned; only the rows that changed are drawn again.
    readonly property RemotePadRows rows: RemotePadRows { buildingId: d.buildingId; remoteId: d.remoteId }
    onRevisionChanged: d.rows.update()
    Connections {
        target: d.transmitter
        function onUpdated() { d.rows.update() }
    }

    objectName: "irRemoteDialog"
    title: Remotes.remoteName(buildingId, remoteId)
    portraitSize: Qt.size(Metrics.padWidth, rows.count > 1 ? Metrics.remoteTall : Metrics.padWidth)
    landscapeSize: Qt.size(Metrics.padWidth, rows.count > 1 ? Metrics.remoteTall : Metrics.padWidth)

    leftBar: [
        RemoteProgress {
            transmitter: d.transmitter
        },
        Picture {
            size: Metrics.iconBox
            name: Remotes.picture(Remotes.remoteViewType(d.buildingId, d.remoteId))
            color: Theme.textColor
        }
    ]

    Connections {
        target: Remotes
        function onLearningConfirmed(buildingId, remoteId, row, layout, key) {
            if (buildingId !== d.buildingId || remoteId !== d.remoteId)
                return
            DialogHost.show(keyLearner, d.contentItemArea, {row: row, layout: layout, key: key})
        }
    }
    Component {
        id: keyLearner
        URRemoteButtonEditDialog {
            buildingId: d.buildingId
            remoteId: d.remoteId
            onClosed: d.revision++
        }
    }
    Component {
        id: transmitterPicker
        PickerDialog {
            title: Loc.s.remoteSelectDevice
            onSelected: key => {
                if (Remotes.bind(d.buildingId, d.remoteId, Number(key)))
                    d.close()
            }
        }
    }

    Flickable {
        objectName: "irRemotePad"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        visible: d.connected
        clip: true
        contentHeight: pad.height
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: pad
            width: parent.width
            spacing: Metrics.spacing
            Repeater {
                model: d.rows
                delegate: RowLayout {
                    id: line
                    required property var cells
                    required property int index
                    readonly property int rowIndex: index
                    width: pad.width
                    spacing: 0
                    Repeater {
                        model: line.cells
                        delegate: Item {
                            id: cell
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: Math.max(0, modelData.share)
                            Layout.preferredHeight: modelData.layout >= 0 ? layoutView.implicitHeight : 1
                            Layout.minimumHeight: Layout.preferredHeight
                            RemoteLayout {
                                id: layoutView
                                anchors.fill: parent
                                visible: cell.modelData.layout >= 0
                                type: cell.modelData.type || ""
                                keys: cell.modelData.keys || []
                                onKeyPressed: function(position, longPress) {
                                    Remotes.press(d.buildingId, d.remoteId, line.rowIndex, cell.modelData.layout,
                                                  position, longPress)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "irRemoteUnbound"
        anchors.fill: parent
        anchors.margins: Metrics.padding
        visible: !d.connected
        spacing: Metrics.spacing
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Metrics.fontBody
            color: Theme.textColor
            text: Loc.s.remoteNotConnected
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Label {
                font.pixelSize: Metrics.fontBody
                color: Theme.textColor
                text: Loc.s.remoteSelectDevice + " : "
            }
            DialogStyledButton {
                id: pickButton
                objectName: "irRemotePickTransmitter"
                enabled: !Remotes.guest()
                text: Loc.s.remoteNotSelected
                onClicked: DialogHost.show(transmitterPicker, pickButton, {model: ItemObjects.transmitters(d.buildingId)})
            }
        }
        Item { Layout.fillHeight: true }
    }
}
