import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// A picture button of an action dialog's side bars (done, delete, back).
//   ThenBarButton { picture: "Checked"; tip: Loc.s.programDone; onClicked: ... }
ToolButton {
    id: b
    property string picture: "Checked"
    property string tip
    implicitWidth: Metrics.rowHeight
    implicitHeight: Metrics.rowHeight
    contentItem: Item {
        Picture {
            anchors.centerIn: parent
            name: b.picture
            color: Theme.textColor
            size: Metrics.iconBox
        }
    }
    HoverTip { text: b.tip }
}
