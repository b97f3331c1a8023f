import QtQuick
import QtQuick.Controls
import Quorvel.items
// The dimmer's dialog, for one dimmer or a group of them: the brightness ring
// around the lamp, the presence-sensor page (when the building has presence
// sensors) and the key page (when it has keys or inputs). It shows the master
// (`item`) and sends to every member, one telegram each in the group's order.
//   Component { id: dimmerDialog; DimmerDialog {} }
//   DialogHost.show(dimmerDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "dimmerDialog"

    readonly property DimmerObject dimmer: item as DimmerObject
    readonly property bool masterIsDimmer: dimmer !== null
    readonly property bool hasSensors: item !== null && LightCommands.sensors(item).length > 0
    readonly property bool hasKeys: item !== null && LightCommands.keys(item, true).length > 0

    // The lamp switches every member the way opposite to the master.
    function switchOver() {
        if (!d.item)
            return
        const on = !d.item.on
        for (var i = 0; i < d.members.length; ++i)
            d.members[i].sendOnOff(on)
    }

    Connections {
        target: d.item
        function onUpdated() { ring.sync() }
    }

    content: Item {
        DimmerRing {
            id: ring
            anchors.fill: parent
            anchors.margins: Metrics.gapDialog
            level: d.masterIsDimmer ? d.dimmer.br : 0
            lamp: DimmerView { item: d.dimmer }
            onReleased: function(value) { LightCommands.dimmerLevel(d.members, value) }
            onTapped: d.switchOver()
        }
    }

    property LightSensorPage sensorPage: LightSensorPage {
        item: d.item
        members: d.members
        withLevels: true
        ownStatus: true
    }
    property LightKeyPage keyPage: LightKeyPage {
        item: d.item
        members: d.members
        withInputs: true
    }
    pages: d.hasSensors ? (d.hasKeys ? [sensorPage, keyPage] : [sensorPage]) : (d.hasKeys ? [keyPage] : [])
}
