import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// One trigger, condition or action of the program editor: its kind's
// picture and its text; in edit mode pressing it edits it, and the end
// buttons (the wait's for actions, then delete) follow.
//   ProgramRecordRow { text: model.text; picture: model.picture; editing: true; onPressed: ...; onRemove: ... }
DialogStyledButton {
    id: row
    property string picture
    property bool editing: false
    property bool isAction: false
    property int delay: 0
    // false: a kind this client has no dialog for; pressing it says so.
    property bool editable: true
    property alias rowText: label.text
    signal edit()
    signal remove()
    signal clearDelay()
    signal pickDelay()

    Layout.fillWidth: true
    buttonStyle: Theme.simpleButtonStyle
    contentItem: RowLayout {
        spacing: Metrics.gap
        Picture {
            name: row.picture
            size: Metrics.iconBox
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                id: label
                objectName: "programRecordText"
                Layout.fillWidth: true
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "programRecordLocked"
                visible: row.editing && !row.editable
                Layout.fillWidth: true
                text: Loc.s.programRecordNotEditable
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                wrapMode: Text.Wrap
            }
        }
        ToolButton {
            objectName: "programClearDelay"
            visible: row.editing && row.isAction && row.delay > 0
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "AlarmOff"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: row.clearDelay()
        }
        ToolButton {
            objectName: "programPickDelay"
            visible: row.editing && row.isAction
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "HourGlass"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: row.pickDelay()
        }
        ToolButton {
            objectName: "programRecordDelete"
            visible: row.editing
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "Delete"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: row.remove()
        }
    }
    onClicked: {
        if (!row.editing)
            return
        if (row.editable)
            row.edit()
        else
            Snackbars.show("", Loc.s.programRecordNotEditable)
    }
}
