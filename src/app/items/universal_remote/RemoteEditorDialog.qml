import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Edits one remote (not an air conditioner): icon, name, region and its key
// pad of rows of layouts. A key pressed here is learned on the spot. The
// dialog works on a copy: only the done button stores it (after asking when
// some key has no code, and refusing a remote without rows); closing it any
// other way leaves the library as it was.
//   Component { id: editor; RemoteEditorDialog {} }
//   DialogHost.show(editor, opener, {buildingId: 1, remoteId: "3100001"})
//   DialogHost.show(editor, opener, {buildingId: 1, remoteJson: newRemoteRecord})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property string remoteJson
    readonly property alias session: session

    objectName: "remoteEditorDialog"
    title: Loc.s.remoteEditTitle
    sizeRow: DialogSizes.RemoteEditor
    leftBar: [
        Button {
            id: doneButton
            objectName: "remoteEditorDone"
            flat: true
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            onClicked: d.trySave()
        }
    ]

    RemoteEditorSession {
        id: session
        buildingId: d.buildingId
        remoteId: d.remoteId
        remoteJson: d.remoteJson
    }
    Component.onCompleted: session.begin()

    Component {
        id: noLayer
        DetailsDialog {
            title: Loc.s.remoteWarning
            text: Loc.s.remoteAddOneLayer
        }
    }
    Component {
        id: missingCodes
        ConfirmationDialog {
            text: Loc.s.remoteMissingCodes
            onResult: ok => {
                if (ok && d.session.save())
                    d.close()
            }
        }
    }
    Component {
        id: layoutPicker
        RemoteLayoutSelectorDialog {
            id: layoutChoice
            property int row
            radio: d.session.radio
            onSelected: type => d.session.addLayout(layoutChoice.row, type)
        }
    }
    Component {
        id: buttonEditor
        URRemoteButtonEditDialog {
            buildingId: d.buildingId
            remoteId: d.remoteId
            editor: d.session
        }
    }
    Component {
        id: iconPicker
        RemoteIconSelectorDialog {
            current: d.session.viewType
            radio: d.session.radio
            airConditioner: d.session.airConditioner
            onSelected: viewType => d.session.setViewType(viewType)
        }
    }
    Component {
        id: renamer
        RenameDialog {
            text: d.session.name
            title: Loc.s.remoteRenameRemote
            minLength: 0
            onResult: name => d.session.rename(name)
        }
    }
    Component {
        id: regionPicker
        PickerDialog {
            title: Loc.s.remoteSelectRegion
            model: d.session.regions()
            onSelected: regionId => d.session.setRegion(Number(regionId))
        }
    }
    Component {
        id: rowSettings
        IRRowSettingDialog {
            session: d.session
        }
    }

    function trySave() {
        var check = session.check()
        if (check === "layer") {
            DialogHost.show(noLayer, doneButton)
            return
        }
        if (check === "codes") {
            DialogHost.show(missingCodes, doneButton)
            return
        }
        if (session.save())
            d.close()
    }
    // Row dialogs belong to the content, not to the row's card: a change of
    // the rows remakes the cards.
    function pickLayout(row, freeFlex) {
        DialogHost.show(layoutPicker, d.contentItemArea, {row: row, freeFlex: freeFlex})
    }

    Connections {
        target: session
        function onLearningConfirmed(row, layout, key) {
            DialogHost.show(buttonEditor, d.contentItemArea, {row: row, layout: layout, key: key})
        }
    }

    // One plain child filling the content area, so the area's size never
    // follows the column's.
    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "remoteEditorLoading"
            anchors.centerIn: parent
            visible: session.loading
            running: visible
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Metrics.spacing
            spacing: Metrics.spacing
            visible: !session.loading

            Label {
                objectName: "remoteEditorBrand"
                Layout.fillWidth: true
                visible: session.brandLine !== ""
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Metrics.fontBody
                color: Theme.textColor
                text: session.brandLine
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Metrics.rowHeight + Metrics.spacing * 2
                radius: Metrics.radius
                color: Theme.surfaceRaised
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.spacing
                    spacing: Metrics.spacing
                    AbstractButton {
                        id: iconButton
                        objectName: "remoteEditorIcon"
                        Layout.preferredWidth: Metrics.rowHeight
                        Layout.fillHeight: true
                        onClicked: DialogHost.show(iconPicker, iconButton)
                        contentItem: Picture {
                            size: Metrics.iconBox * 1.5
                            name: session.picture
                            color: Theme.textColor
                        }
                    }
                    DialogStyledButton {
                        id: nameButton
                        objectName: "remoteEditorName"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: session.name
                        onClicked: DialogHost.show(renamer, nameButton)
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Metrics.rowHeight + Metrics.spacing * 2
                radius: Metrics.radius
                color: Theme.surfaceRaised
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.spacing
                    spacing: Metrics.spacing
                    Label {
                        font.pixelSize: Metrics.fontBody
                        color: Theme.textColor
                        text: Loc.s.remoteSelectRegion + " : "
                    }
                    DialogStyledButton {
                        id: regionButton
                        objectName: "remoteEditorRegion"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: session.regionName !== "" ? session.regionName : Loc.s.remoteNoRegion
                        onClicked: DialogHost.show(regionPicker, regionButton)
                    }
                }
            }

            Label {
                font.pixelSize: Metrics.fontLarge
                color: Theme.textColor
                text: Loc.s.remoteLayers
            }

            ListView {
                id: rowList
                objectName: "remoteEditorRows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Metrics.spacing
                model: session.rowModel
                delegate: Rectangle {
                    id: rowCard
                    required property int freeFlex
                    required property var cells
                    required property int index
                    // Where each cell starts, in shares of the row (the twelve
                    // columns its layouts and gaps take), and the row's total.
                    readonly property var shareStarts: cells.reduce(function(starts, c) {
                        starts.push(starts[starts.length - 1] + Math.max(0, c.share))
                        return starts
                    }, [0])
                    readonly property real shareSum: Math.max(1, shareStarts[shareStarts.length - 1])
                    objectName: "remoteEditorRow" + index
                    width: ListView.view.width
                    height: rowColumn.implicitHeight + Metrics.spacing * 2
                    radius: Metrics.radius
                    color: Theme.surfaceRaised
                    border.color: Theme.divider
                    border.width: Metrics.hairline
                    ColumnLayout {
                        id: rowColumn
                        anchors.fill: parent
                        anchors.margins: Metrics.spacing
                        spacing: Metrics.spacing / 2
                        // The cells share the row's width by their shares, on whole
                        // pixels, each as high as its layout is at its width. The
                        // sizes follow from the row's width and data alone: a layout
                        // that sized the cells and then took their heights from the
                        // widths it gave would miss that second change in a card
                        // made while the window lays out (a row inserted into the
                        // list), and leave its layouts a few pixels high.
                        Row {
                            id: cellRow
                            Layout.fillWidth: true
                            Layout.minimumHeight: Metrics.spacing
                            Repeater {
                                model: rowCard.cells
                                delegate: Item {
                                    id: cell
                                    required property var modelData
                                    required property int index
                                    readonly property real rowWidth: rowColumn.width / rowCard.shareSum
                                    width: Math.round(rowWidth * rowCard.shareStarts[index + 1]) - Math.round(rowWidth * rowCard.shareStarts[index])
                                    height: modelData.layout >= 0 ? layoutView.heightFor(width) : 1
                                    y: Math.round((cellRow.height - height) / 2)
                                    RemoteLayout {
                                        id: layoutView
                                        anchors.fill: parent
                                        visible: cell.modelData.layout >= 0
                                        type: cell.modelData.type || ""
                                        keys: cell.modelData.keys || []
                                        onKeyPressed: function(position, longPress) {
                                            session.learnKey(rowCard.index, cell.modelData.layout, position)
                                        }
                                    }
                                }
                            }
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: Metrics.padding
                            ToolButton {
                                id: addButton
                                objectName: "remoteEditorRowAdd" + rowCard.index
                                icon.source: Pictures.icon("Plus", Theme.textColor)
                                icon.color: "transparent"
                                onClicked: d.pickLayout(rowCard.index, rowCard.freeFlex)
                            }
                            ToolButton {
                                id: settingsButton
                                objectName: "remoteEditorRowSettings" + rowCard.index
                                icon.source: Pictures.icon("Settings", Theme.textColor)
                                icon.color: "transparent"
                                onClicked: DialogHost.show(rowSettings, d.contentItemArea, {row: rowCard.index})
                            }
                            ToolButton {
                                objectName: "remoteEditorRowDelete" + rowCard.index
                                icon.source: Pictures.icon("Delete", Theme.danger)
                                icon.color: "transparent"
                                onClicked: session.removeRow(rowCard.index)
                            }
                        }
                    }
                }
                footer: Item {
                    width: ListView.view ? ListView.view.width : 0
                    height: Metrics.rowHeight + Metrics.spacing
                    DialogStyledButton {
                        id: addRowButton
                        objectName: "remoteEditorAddRow"
                        anchors.fill: parent
                        anchors.topMargin: Metrics.spacing
                        text: Loc.s.remoteAddRow
                        icon.source: Pictures.icon("Plus", Theme.textColor)
                        icon.color: "transparent"
                        onClicked: d.pickLayout(session.rowCount, 12)
                    }
                }
            }
        }
    }
}
