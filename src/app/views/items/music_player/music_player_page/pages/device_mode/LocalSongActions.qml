import QtQuick
import QtQuick.Controls
import Quorvel

// The songs' action buttons of the songs and artists tabs: select all; and,
// while songs are selected, upload to the card, play them, and the counter
// that ends the selection.
Row {
    id: bar
    required property LocalMusic local
    spacing: Metrics.gapCompact

    AppbarButton {
        objectName: "localSelectAll"
        action: function() { bar.local.selectAll() }
        Picture { name: "Checked"; size: Metrics.iconBox; color: Theme.textColor }
    }
    AppbarButton {
        objectName: "localUpload"
        visible: bar.local.selectionMode && bar.local.selectedCount > 0
        action: function() { bar.local.upload() }
        Picture { name: "Upgrade"; size: Metrics.iconBox; color: Theme.textColor }
    }
    AppbarButton {
        objectName: "localPlaySelected"
        visible: bar.local.selectionMode && bar.local.selectedCount > 0
        action: function() { bar.local.playSelected() }
        ToolkitIcon { name: "arrowForward"; followsDirection: false; color: Theme.textColor }
    }
    AppbarButton {
        objectName: "localSelectedCount"
        visible: bar.local.selectionMode && bar.local.selectedCount > 0
        color: Theme.accent
        action: function() { bar.local.clearSelection() }
        Row {
            spacing: Metrics.gapSmall
            Label {
                objectName: "localSelectedCountText"
                anchors.verticalCenter: parent.verticalCenter
                text: String(bar.local.selectedCount)
                color: Theme.onAccent
                font.pixelSize: Metrics.fontBody
            }
            Picture { name: "Cancel"; size: Metrics.iconTiny; color: Theme.onAccent; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
