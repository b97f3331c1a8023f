import QtQuick
import QtQuick.Controls
import Quorvel.items
// The appliance picture an item's tile shows (a socket's lamp, kettle ...):
// one entry per picture with its lit and unlit form side by side. A tap
// stores the choice in the building's display settings, "reset" removes it;
// either then closes the dialog and signals selected(). The close button
// changes nothing.
//
//   Component { id: itemViewSelectorDialog; ItemViewSelectorDialog { onSelected: () => { ... } } }
//   DialogHost.show(itemViewSelectorDialog, anItem, {item: itemObject})
BaseDialogStructure {
    id: d
    property ItemObject item
    signal selected()

    function choose(index) {
        if (d.item)
            DisplaySettings.setItemView(d.item.buildingId, d.item.itemId, index)
        close()
        selected()
    }
    function reset() {
        if (d.item)
            DisplaySettings.removeItemView(d.item.buildingId, d.item.itemId)
        close()
        selected()
    }

    objectName: "itemViewSelectorDialog"
    title: Loc.s.selectItemIcon
    sizeRow: DialogSizes.ItemViewSelector

    leftBar: [
        DialogStyledButton {
            objectName: "itemViewReset"
            text: Loc.s.resetChoice
            onClicked: d.reset()
        }
    ]

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        contentHeight: entries.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Grid {
            id: entries
            readonly property real cellWidth: Math.max(0, (parent.width - Metrics.gap) / 2)
            columns: 2
            spacing: Metrics.gap
            Repeater {
                model: DisplaySettings.itemViewNames
                AbstractButton {
                    id: entry
                    objectName: "itemViewEntry" + index
                    width: entries.cellWidth
                    height: entries.cellWidth / 2
                    background: Rectangle {
                        radius: Theme.simpleButtonStyle.radius !== undefined ? Theme.simpleButtonStyle.radius : Metrics.radiusButton
                        color: entry.down ? Qt.darker(Theme.simpleButtonStyle.background, 1.25)
                                          : Theme.simpleButtonStyle.background
                    }
                    contentItem: Row {
                        spacing: Metrics.spacing
                        Item {
                            width: (entry.width - Metrics.spacing) / 2
                            height: entry.height
                            Picture {
                                anchors.centerIn: parent
                                size: Math.min(parent.width, parent.height) * 0.8
                                name: DisplaySettings.itemViewPicture(index, true)
                                color: Theme.on
                            }
                        }
                        Item {
                            width: (entry.width - Metrics.spacing) / 2
                            height: entry.height
                            Picture {
                                anchors.centerIn: parent
                                size: Math.min(parent.width, parent.height) * 0.8
                                name: DisplaySettings.itemViewPicture(index, false)
                                color: Theme.textColor
                            }
                        }
                    }
                    onClicked: d.choose(index)
                }
            }
        }
    }
}
