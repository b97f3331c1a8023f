import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The cards of a kind selector: 3 a row from 400 pixels of window width,
// else 2; a card shows the kind's picture over its title. Pressing one
// emits chosen(type).
//   ProgramKindGrid { cards: someProgramKindCards; windowWidth: 500; onChosen: t => ... }
GridView {
    id: grid
    property ProgramKindCards cards: null
    property real windowWidth: 0
    readonly property int columns: cards ? cards.columnsFor(windowWidth) : 2
    signal chosen(int type)

    objectName: "programKindGrid"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    cellWidth: width / columns
    cellHeight: cellWidth
    model: cards

    delegate: Item {
        id: cell
        required property int type
        required property string title
        required property string picture
        width: grid.cellWidth
        height: grid.cellHeight

        DialogStyledButton {
            objectName: "programKind_" + cell.type
            anchors.fill: parent
            anchors.margins: Metrics.gapCompact / 2
            padding: Metrics.gap
            buttonStyle: Theme.simpleButtonStyle
            contentItem: ColumnLayout {
                spacing: Metrics.gapCompact
                // The picture fills the free height.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Picture {
                        anchors.centerIn: parent
                        size: Math.max(0, Math.min(parent.width, parent.height))
                        name: cell.picture
                    }
                }
                Label {
                    objectName: "programKindTitle_" + cell.type
                    Layout.fillWidth: true
                    text: cell.title
                    color: Theme.textColor
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Metrics.fontBody
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Metrics.fontCaption
                    elide: Text.ElideRight
                }
            }
            onClicked: grid.chosen(cell.type)
        }
    }
}
