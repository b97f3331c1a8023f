import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// A trigger's, condition's or action's simple fields (the numbers and
// switches of its record), one row each, until its kind has a dialog of its
// own. The done button closes, then saved(json) with the edited record; the
// close button answers nothing.
//   Component { id: recordDialog; ProgramRecordDialog { onSaved: json => ... } }
//   DialogHost.show(recordDialog, anItem, {title: kindName, json: recordJson})
BaseDialogStructure {
    id: d
    property alias json: fields.json
    readonly property alias fields: fields
    signal saved(string json)

    objectName: "programRecordDialog"
    sizeRow: DialogSizes.ProgramRecord

    ProgramRecordFields { id: fields }

    leftBar: [
        ToolButton {
            objectName: "programRecordDone"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "Checked"
                    color: Theme.textColor
                    size: Metrics.iconBox
                }
            }
            HoverTip { text: Loc.s.programDone }
            onClicked: d.answer(d.saved, fields.json)
        }
    ]

    ColumnLayout {
        width: parent.width
        spacing: Metrics.gapCompact
        Repeater {
            model: fields
            delegate: RowLayout {
                id: row
                required property string key
                required property real value
                Layout.fillWidth: true
                Layout.margins: Metrics.gapCompact
                spacing: Metrics.gap
                Label {
                    Layout.fillWidth: true
                    text: row.key
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    elide: Text.ElideRight
                }
                SpinBox {
                    objectName: "programRecordField_" + row.key
                    from: -1000000000
                    to: 1000000000
                    editable: true
                    value: row.value
                    onValueModified: fields.setValue(row.key, value)
                }
            }
        }
    }
}
