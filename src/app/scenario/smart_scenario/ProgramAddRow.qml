import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The last row of an editor section in edit mode: a plus and "Add" with the
// section's title.
//   ProgramAddRow { title: Loc.s.programSectionIf; onClicked: ... }
DialogStyledButton {
    id: row
    property string title
    Layout.fillWidth: true
    buttonStyle: Theme.simpleButtonStyle
    contentItem: RowLayout {
        spacing: Metrics.gap
        Picture { name: "Plus"; color: Theme.textColor; size: Metrics.iconBox }
        Label {
            Layout.fillWidth: true
            text: Loc.s.programAdd + " " + row.title
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
    }
}
