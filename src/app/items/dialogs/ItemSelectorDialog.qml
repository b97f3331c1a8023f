import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.items
// One item out of the caller's candidates, region by region: a drop-down of
// the building's regions that hold a candidate (the first at the start), then
// one row per candidate of that region. A row closes the dialog and then
// hands its item on; the close button chooses nothing.
//
//   Component {
//       id: keySelector
//       ItemSelectorDialog { title: Loc.s.selectKey; onSelected: item => ... }   // an ItemObject
//   }
//   DialogHost.show(keySelector, anItem, {buildingId: 1, candidates: [21, 22, 35]})
//   DialogHost.show(keySelector, anItem, {buildingId: 1, source: ItemObjects.keys(1, true)})   // follows the keys
BaseDialogStructure {
    id: d
    property int buildingId: -1
    // Candidate item ids, in the order their rows show.
    property var candidates: []
    // Or a keyed list of items to follow while open (its keys are item ids).
    property KeyedListModel source: null
    readonly property alias selectedRegionId: selector.selectedRegionId
    signal selected(ItemObject item)

    function choose(itemId) {
        var item = ItemObjects.forItem(d.buildingId, itemId)
        close()
        selected(item)
    }

    objectName: "itemSelectorDialog"
    sizeRow: DialogSizes.ItemSelector

    ItemSelectorModel {
        id: selector
        buildingId: d.buildingId
        candidates: d.candidates
        source: d.source
    }

    Column {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        ComboBox {
            id: regions
            objectName: "itemSelectorRegions"
            width: parent.width
            model: selector.regions
            textRole: "name"
            currentIndex: selector.selectedIndex
            font.pixelSize: Metrics.fontBody
            // The arrow and the field in the theme's colours, also on the dark theme.
            Material.foreground: Theme.textColor
            Material.background: Theme.surfaceRaised
            contentItem: Label {
                text: regions.displayText
                font: regions.font
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            delegate: ItemDelegate {
                id: region
                required property string name
                required property int index
                objectName: "itemSelectorRegion" + index
                width: regions.width
                contentItem: Label {
                    text: region.name
                    font.pixelSize: Metrics.fontBody
                    color: Theme.textColor
                    horizontalAlignment: Text.AlignHCenter
                }
                highlighted: regions.highlightedIndex === region.index
            }
            onActivated: (index) => selector.selectedRegionId = selector.regions.value(index, "regionId")
        }
        ListView {
            id: rows
            objectName: "itemSelectorRows"
            width: parent.width
            height: parent.height - regions.height - parent.spacing
            clip: true
            spacing: Metrics.gap
            boundsBehavior: Flickable.StopAtBounds
            model: selector.rows
            delegate: AbstractButton {
                id: row
                required property int itemId
                required property string name
                objectName: "itemSelectorRow" + itemId
                width: ListView.view.width
                height: Metrics.listRow
                background: Rectangle {
                    radius: Metrics.radius
                    color: row.down ? Theme.divider : Theme.surfaceRaised
                }
                contentItem: Label {
                    text: row.name
                    color: Theme.onSurface
                    font.pixelSize: Metrics.fontTitle
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Metrics.fontFitFloor
                    leftPadding: Metrics.spacing
                    rightPadding: Metrics.spacing
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: d.choose(row.itemId)
            }
        }
    }
}
