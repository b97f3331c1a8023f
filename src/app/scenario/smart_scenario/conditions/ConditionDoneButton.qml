import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The check mark that confirms a condition dialog.
//   ConditionDoneButton { onClicked: d.answer(d.saved, editor.result()) }
ToolButton {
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
}
