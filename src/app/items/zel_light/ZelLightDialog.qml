import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The tunable-white light's dialog, for one light: brightness on the ring
// around the tile picture (sent on release, with the dialog's temperature),
// temperature on the scale slider (sent on release, with the brightness last
// reported), a tap on the picture switches the light; then the presence-sensor
// page with the presence and absence levels (when the building has presence
// sensors) and the key page (when it has keys or inputs). A group of such
// lights opens the switched light's dialog, as the group's rule says.
//   Component { id: zelLightDialog; ZelLightDialog {} }
//   DialogHost.show(zelLightDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "zelLightDialog"

    readonly property ZelLightObject white: item as ZelLightObject
    readonly property bool masterIsWhite: white !== null
    readonly property bool hasSensors: item !== null && LightCommands.sensors(item).length > 0
    readonly property bool hasKeys: item !== null && LightCommands.keys(item, true).length > 0
    // Taken from the light when the dialog opens and at every report; the
    // temperature slider moves the temperature too.
    property real brightness: masterIsWhite ? white.br : 0
    property real temperature: masterIsWhite ? white.temp : 0

    function refresh() {
        if (!d.masterIsWhite)
            return
        d.brightness = d.white.br
        d.temperature = d.white.temp
        ring.sync()
    }

    function switchOver() {
        if (!d.masterIsWhite)
            return
        const on = d.white.st === 0
        for (var i = 0; i < d.members.length; ++i)
            d.members[i].sendOnOff(on)
    }

    Component {
        id: levelsPicker
        ZelLightPickerDialog {
            property bool presence
            title: presence ? Loc.s.presenceBrightness : Loc.s.absenceBrightness
            onResult: (br, temp) => ColourLights.setWhiteSensorLevels(d.members, presence, br, temp)
        }
    }
    function pickLevels(presence) {
        const sen = d.white.link
        DialogHost.show(levelsPicker, d.contentItem, {
            presence: presence,
            br: presence ? sen.onBr : sen.offBr,
            temp: presence ? sen.onTemp : sen.offTemp
        })
    }

    Connections {
        target: d.item
        function onUpdated() { d.refresh() }
    }

    content: ColumnLayout {
        spacing: Metrics.spacing
        DimmerRing {
            id: ring
            objectName: "zelLightRing"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Metrics.gapDialog
            level: d.brightness
            lamp: ZelLightView { objectName: "zelLightDialogLamp"; item: d.white }
            onReleased: function(value) { ColourLights.sendLevels(d.members, value, d.temperature) }
            onTapped: d.switchOver()
        }
        TemperatureSlider {
            id: temperature
            objectName: "zelLightTemperature"
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.padding
            Layout.rightMargin: Metrics.padding
            value: d.temperature
            onMoved: d.temperature = value
            onPressedChanged: if (!pressed) ColourLights.sendLevels(d.members, d.brightness, value)
        }
    }

    property LightSensorPage sensorPage: LightSensorPage {
        item: d.item
        members: d.members

        ItemDialogButton {
            objectName: "zelLightAbsenceButton"
            icon: Picture { name: "MotionOff" }
            text: (d.masterIsWhite ? d.white.link.offBr : 0) + " %"
            action: function() { d.pickLevels(false) }
        }
        ItemDialogButton {
            objectName: "zelLightPresenceButton"
            icon: Picture { name: "MotionOn" }
            text: (d.masterIsWhite ? d.white.link.onBr : 0) + " %"
            action: function() { d.pickLevels(true) }
        }
    }

    property LightKeyPage keyPage: LightKeyPage {
        item: d.item
        members: d.members
        withInputs: false
    }

    pages: d.hasSensors ? (d.hasKeys ? [sensorPage, keyPage] : [sensorPage]) : (d.hasKeys ? [keyPage] : [])
}
