import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// One row of the remote being edited: its alignment (four toggles from the
// start edge: start, center, between, end; the start edge is the right one
// in a right-to-left screen) and its layouts, each removable. Changes go
// into the editor's copy at once.
//   Component { id: rowSettings; IRRowSettingDialog { session: editorSession } }
//   DialogHost.show(rowSettings, opener, {row: 0})
BaseDialogStructure {
    id: d
    property RemoteEditorSession session
    property int row
    // Called after every change.
    signal changed()
    readonly property var rowData: session && row < session.rows.length ? session.rows[row] : ({layouts: []})
    readonly property int selected: session && session.rows.length >= 0 ? session.alignToggle(row) : -1

    objectName: "irRowSettingDialog"
    title: Loc.s.remoteRowSettings
    sizeRow: DialogSizes.IrRowSetting

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        Label {
            font.pixelSize: Metrics.fontBody
            color: Theme.textColor
            text: Loc.s.remoteRowArrangement + " : "
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.spacing / 2
            Repeater {
                // The physical edge each alignment means in this direction.
                model: [Loc.isRtl ? Loc.s.remoteAlignRight : Loc.s.remoteAlignLeft, Loc.s.remoteAlignCenter,
                        Loc.s.remoteAlignBetween, Loc.isRtl ? Loc.s.remoteAlignLeft : Loc.s.remoteAlignRight]
                delegate: DialogStyledButton {
                    required property string modelData
                    required property int index
                    objectName: "rowAlignToggle" + index
                    Layout.fillWidth: true
                    readonly property bool selectedToggle: d.selected === index
                    buttonStyle: selectedToggle ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                    text: modelData
                    onClicked: {
                        d.session.setAlignToggle(d.row, index)
                        d.changed()
                    }
                }
            }
        }
        Label {
            font.pixelSize: Metrics.fontBody
            color: Theme.textColor
            text: Loc.s.remoteLayers
        }
        ListView {
            objectName: "rowLayers"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.spacing
            model: d.rowData.layouts
            delegate: RowLayout {
                required property var modelData
                required property int index
                width: ListView.view.width
                spacing: Metrics.spacing
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: preview.implicitHeight + Metrics.spacing * 2
                    radius: Metrics.radius
                    color: Theme.flowMenuColor
                    RemoteLayout {
                        id: preview
                        anchors.fill: parent
                        anchors.margins: Metrics.spacing
                        clickable: false
                        type: modelData.type
                        keys: modelData.keys
                    }
                }
                ToolButton {
                    objectName: "rowLayerDelete" + index
                    icon.source: Pictures.icon("Delete", Theme.danger)
                    icon.color: "transparent"
                    onClicked: {
                        d.session.removeLayout(d.row, index)
                        d.changed()
                    }
                }
            }
        }
    }
}
