import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Edits one remote (not an air conditioner): icon, name, region and its key
// pad of rows of layouts. A key pressed here is learned on the spot. The
// dialog works on a copy: only the done button stores it (after asking when
// some key has no code, and refusing a remote without rows); closing it any
// other way leaves the library as it was.
//   DialogHost.open("RemoteEditorDialog", {buildingId: 1, remoteId: "3100001"}, anItem)
//   DialogHost.open("RemoteEditorDialog", {buildingId: 1, remoteJson: newRemoteRecord}, anItem)
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property string remoteJson
    readonly property alias session: session
    readonly property size frame: Qt.size(Math.min(windowWidth * 0.9, 450), Math.min(windowHeight * 0.9, 700))

    objectName: "remoteEditorDialog"
    title: Loc.s.remoteEditTitle
    portraitSize: frame
    landscapeSize: frame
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

    function trySave() {
        var check = session.check()
        if (check === "layer") {
            DialogHost.open("DetailsDialog", {title: Loc.s.remoteWarning, text: Loc.s.remoteAddOneLayer}, doneButton)
            return
        }
        if (check === "codes") {
            var ask = DialogHost.open("ConfirmationDialog", {text: Loc.s.remoteMissingCodes}, doneButton)
            if (ask)
                ask.result.connect(function(ok) {
                    if (ok && session.save())
                        d.close()
                })
            return
        }
        if (session.save())
            d.close()
    }
    function pickLayout(row, freeFlex, anchor) {
        var picker = DialogHost.open("RemoteLayoutSelectorDialog", {freeFlex: freeFlex, radio: session.radio}, anchor)
        if (picker)
            picker.selected.connect(function(type) { session.addLayout(row, type) })
    }

    Connections {
        target: session
        function onLearningConfirmed(row, layout, key) {
            DialogHost.open("URRemoteButtonEditDialog", {buildingId: d.buildingId, remoteId: d.remoteId,
                                                         row: row, layout: layout, key: key, editor: session},
                            d.contentItemArea)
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
                        onClicked: {
                            var picker = DialogHost.open("RemoteIconSelectorDialog", {current: session.viewType,
                                                                                         radio: session.radio,
                                                                                         airConditioner: session.airConditioner}, iconButton)
                            if (picker)
                                picker.selected.connect(function(viewType) { session.setViewType(viewType) })
                        }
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
                        onClicked: {
                            var ask = DialogHost.open("RenameDialog", {text: session.name, title: Loc.s.remoteRenameRemote,
                                                                       minLength: 0}, nameButton)
                            if (ask)
                                ask.result.connect(function(text) { session.rename(text) })
                        }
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
                        onClicked: {
                            var picker = DialogHost.open("PickerDialog", {title: Loc.s.remoteSelectRegion, items: session.regions(),
                                                                          itemLabel: function(e) { return e.name }}, regionButton)
                            if (picker)
                                picker.selected.connect(function(entry) { session.setRegion(entry.id) })
                        }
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
                model: session.rows
                delegate: Rectangle {
                    id: rowCard
                    required property var modelData
                    required property int index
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
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.minimumHeight: Metrics.spacing
                            spacing: 0
                            Repeater {
                                model: rowCard.modelData.cells
                                delegate: Item {
                                    id: cell
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: Math.max(0, modelData.share)
                                    Layout.preferredHeight: modelData.layout >= 0 ? layoutView.implicitHeight : 1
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
                                onClicked: d.pickLayout(rowCard.index, rowCard.modelData.freeFlex, addButton)
                            }
                            ToolButton {
                                id: settingsButton
                                objectName: "remoteEditorRowSettings" + rowCard.index
                                icon.source: Pictures.icon("Settings", Theme.textColor)
                                icon.color: "transparent"
                                onClicked: DialogHost.open("IRRowSettingDialog", {session: session, row: rowCard.index},
                                                           settingsButton)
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
                        onClicked: d.pickLayout(session.rowCount, 12, addRowButton)
                    }
                }
            }
        }
    }
}
