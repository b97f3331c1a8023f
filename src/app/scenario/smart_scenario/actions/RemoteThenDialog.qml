import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The remote key a program sends: the building's remotes (no air
// conditioner, none whose transmitter is gone), then the chosen remote's
// key pad; a tap chooses the key as a short press, a long press as a long
// one (a key without a learned code is warned about and changes nothing).
// Delete and done show while a key is chosen; done closes, then
// saved(json) with the record.
//   Component { id: remote; RemoteThenDialog { onSaved: json => ... } }
//   DialogHost.show(remote, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    readonly property bool padShown: editor.remoteId.length > 0
    signal saved(string json)

    objectName: "remoteThenDialog"
    title: d.padShown ? editor.remoteName : Loc.s.programActionRemote
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }
    RemotePadRows {
        id: rows
        buildingId: editor.buildingId
        remoteId: editor.remoteId
    }

    Component {
        id: warning
        DetailsDialog {
            objectName: "remoteThenWarning"
            title: Loc.s.actionRemoteWarning
            text: Loc.s.actionRemoteNoCode
        }
    }

    rightBar: [
        ThenBarButton {
            objectName: "remoteThenBack"
            visible: d.padShown
            picture: Loc.isRtl ? "RightArrow" : "LeftArrow"
            tip: Loc.s.actionRemoteBack
            onClicked: editor.backToRemotes()
        }
    ]
    leftBar: [
        ThenBarButton {
            objectName: "remoteThenDelete"
            visible: editor.hasCommand
            picture: "Delete"
            tip: Loc.s.actionRemoteDelete
            onClicked: editor.clearCommand()
        },
        ThenBarButton {
            objectName: "remoteThenDone"
            visible: editor.hasCommand
            tip: Loc.s.programDone
            onClicked: d.answer(d.saved, editor.json)
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact

        GridView {
            id: grid
            objectName: "remoteThenList"
            visible: !d.padShown
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            readonly property int columns: editor.remoteColumns(width)
            cellWidth: width / columns
            cellHeight: cellWidth
            model: editor.remotes
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property string key
                required property string label
                required property string picture
                width: grid.cellWidth
                height: grid.cellHeight
                Button {
                    id: tile
                    objectName: "remoteThenRemote_" + cell.key
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact / 2
                    padding: Metrics.spacing
                    background: Rectangle {
                        radius: Metrics.radius
                        color: Theme.surfaceRaised
                        border.color: Theme.divider
                        border.width: Metrics.hairline
                    }
                    contentItem: ColumnLayout {
                        spacing: Metrics.gapTiny
                        Picture {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.fillHeight: true
                            size: Math.max(1, Math.min(tile.availableWidth, tile.availableHeight - caption.height) * 0.8)
                            name: cell.picture || "Remote"
                        }
                        Label {
                            id: caption
                            Layout.fillWidth: true
                            text: cell.label
                            textFormat: Text.PlainText
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontSmall
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }
                    }
                    onClicked: editor.selectRemote(cell.key)
                }
            }
        }

        Flickable {
            objectName: "remoteThenPad"
            visible: d.padShown
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: pad.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: pad
                width: parent.width
                spacing: Metrics.gapCompact
                Repeater {
                    model: rows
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
                                id: padCell
                                required property var modelData
                                objectName: modelData.layout >= 0 ? "remoteThenCell_" + line.rowIndex + "_" + modelData.layout
                                                                  : "remoteThenFiller_" + line.rowIndex
                                Layout.fillWidth: true
                                Layout.preferredWidth: Math.max(0, modelData.share)
                                Layout.preferredHeight: modelData.layout >= 0 ? layoutView.implicitHeight : 1
                                Layout.minimumHeight: Layout.preferredHeight
                                RemoteLayout {
                                    id: layoutView
                                    anchors.fill: parent
                                    visible: padCell.modelData.layout >= 0
                                    type: padCell.modelData.type || ""
                                    keys: padCell.modelData.keys || []
                                    onKeyPressed: function(position, longPress) {
                                        if (!editor.pressKey(line.rowIndex, padCell.modelData.layout, position, longPress))
                                            DialogHost.show(warning, d.contentItemArea, {})
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Label {
            objectName: "remoteThenChosen"
            visible: editor.hasCommand
            Layout.fillWidth: true
            text: editor.commandLine
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
        }
    }
}
