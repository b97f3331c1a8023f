import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// One section of the program editor: a coloured band with the title along
// its side (a quarter turn) beside a card holding the section's rows.
//   ProgramSection { title: Loc.s.programSectionIf; band: Theme.programIfBand; Label { ... } }
RowLayout {
    id: section
    property string title
    property color band
    default property alias rows: card.data
    spacing: 0

    Rectangle {
        Layout.fillHeight: true
        Layout.preferredWidth: Metrics.rowHeight
        Layout.minimumHeight: caption.implicitWidth + 2 * Metrics.gap
        color: section.band
        radius: Metrics.radiusSmall
        Label {
            id: caption
            anchors.centerIn: parent
            rotation: -90
            text: section.title
            color: Theme.onFill(section.band)
            font.pixelSize: Metrics.fontBody
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: card.implicitHeight + 2 * Metrics.gapCompact
        color: Theme.surfaceRaised
        radius: Metrics.radiusSmall
        ColumnLayout {
            id: card
            anchors.fill: parent
            anchors.margins: Metrics.gapCompact
            spacing: Metrics.gapCompact
        }
    }
}
