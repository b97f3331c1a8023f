import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A time trigger or condition: from a point, and (for a range) to a second
// point; each point's button opens its picker. A condition is always a range
// and its switch stays; a trigger may switch the range on. Done closes, then
// saved(json); the close button answers nothing.
//   Component { id: timeDialog; TimeConditionDialog { onSaved: json => ... } }
//   DialogHost.show(timeDialog, anItem, {json: recordJson, buildingId: 1, trigger: true})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "timeConditionDialog"
    title: Loc.s.condTimeTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    TimeConditionEditor { id: editor }

    Component {
        id: pickerDialog
        TimeConditionPickerDialog {}
    }

    function openPicker(point) {
        editor.openPicker(point)
        DialogHost.show(pickerDialog, d.contentItemArea, {editor: editor, point: point})
    }

    leftBar: [
        ConditionDoneButton {
            objectName: "timeConditionDone"
            onClicked: d.answer(d.saved, editor.result())
        }
    ]

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: Metrics.iconButton
            Label {
                text: Loc.s.condFrom
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            DialogStyledButton {
                objectName: "timePoint1"
                Layout.fillWidth: true
                text: editor.point1Text
                onClicked: d.openPicker(1)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: Metrics.iconButton
            RowLayout {
                Switch {
                    objectName: "timeBetween"
                    enabled: editor.trigger
                    checked: editor.between
                    onToggled: editor.setBetween(checked)
                }
                Label {
                    text: Loc.s.condTo
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
            }
            DialogStyledButton {
                objectName: "timePoint2"
                Layout.fillWidth: true
                enabled: editor.between
                text: editor.point2Text
                onClicked: d.openPicker(2)
            }
        }
    }
}
