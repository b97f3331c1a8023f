import QtQuick
import QtQuick.Controls
import Quorvel.items
// The songs' action buttons of the songs and artists tabs: select all; and,
// while songs are selected, upload to the card, play them, and the counter
// that ends the selection.
Row {
    id: bar
    required property LocalMusic local
    readonly property bool someSelected: bar.local.selectionMode && bar.local.selectedCount > 0
    spacing: Metrics.gapCompact

    Button {
        objectName: "localSelectAll"
        icon.source: Pictures.icon("Checked", Theme.textColor)
        icon.color: "transparent"
        text: Loc.s.localSelectAll
        onClicked: bar.local.selectAll()
    }
    Button {
        objectName: "localUpload"
        visible: bar.someSelected
        icon.source: Pictures.icon("Upgrade", Theme.textColor)
        icon.color: "transparent"
        text: Loc.s.localUpload
        onClicked: bar.local.upload()
    }
    Button {
        objectName: "localPlaySelected"
        visible: bar.someSelected
        icon.source: Pictures.icon("Music", Theme.textColor)
        icon.color: "transparent"
        text: Loc.s.localPlay
        onClicked: bar.local.playSelected()
    }
    Button {
        objectName: "localSelectedCount"
        visible: bar.someSelected
        highlighted: true
        icon.source: Pictures.icon("Cancel", Theme.onAccent)
        icon.color: "transparent"
        text: String(bar.local.selectedCount)
        onClicked: bar.local.clearSelection()
    }
}
