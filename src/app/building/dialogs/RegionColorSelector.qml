import QtQuick
import QtQuick.Controls
import Quorvel.building

// The administrator's colour for a region: sixteen swatches; a tap stores the
// colour in the building's display settings, "reset" removes it; either then
// closes the selector and signals done(). The close button changes nothing.
// The current colour is not marked.
//
//   Component { id: regionColorSelector; RegionColorSelector { onDone: () => { ... redraw ... } } }
//   DialogHost.show(regionColorSelector, anItem, {buildingId: 1, regionId: 202})
BaseDialogStructure {
    id: d
    property int buildingId: -1
    property int regionId: -1
    signal done()

    function choose(colour) {
        DisplaySettings.setRegionColor(d.buildingId, d.regionId, colour)
        close()
        done()
    }
    function reset() {
        DisplaySettings.removeRegionColor(d.buildingId, d.regionId)
        close()
        done()
    }

    objectName: "regionColorSelector"
    title: Loc.s.selectRegionColor
    sizeRow: DialogSizes.RegionColor

    leftBar: [
        DialogStyledButton {
            objectName: "regionColorReset"
            text: Loc.s.resetChoice
            onClicked: d.reset()
        }
    ]

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        contentHeight: swatches.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Grid {
            id: swatches
            readonly property real side: Math.max(0, (parent.width - 3 * 10) / 4)
            columns: 4
            spacing: Metrics.gap
            Repeater {
                model: DisplaySettings.palette
                AbstractButton {
                    id: swatch
                    objectName: "regionColorSwatch" + index
                    width: swatches.side
                    height: swatches.side
                    background: Rectangle {
                        radius: Metrics.radiusSwatch
                        color: swatch.down ? Qt.darker(modelData, 1.2) : modelData
                    }
                    onClicked: d.choose(modelData)
                }
            }
        }
    }
}
