import QtQuick
import QtQuick.Controls
import Quorvel

// The presence-sensor page of the dimmer, fan and switched-light dialogs: the
// link state, the bound sensor (chosen from the building's presence sensors),
// the hold time and, for dimmers, the presence and absence levels. It shows
// the master's binding (`item.state.sen`) and sends to every member.
//   LightSensorPage { item: d.item; members: d.members; withLevels: true }
ItemDialogPage {
    id: page
    property ItemObject item
    property var members: []
    // Dimmer: the two level buttons.
    property bool withLevels: false
    // Dimmer: each member toggles from its own link state, not the master's.
    property bool ownStatus: false
    // Fan: the delete control shows also with no sensor bound, the hold
    // time opens at zero and needs no active link.
    property bool fanRules: false

    readonly property var sen: item && item.state !== undefined && item.state.sen !== undefined ? item.state.sen : null
    readonly property int sensorId: sen ? sen.id : 0
    readonly property int linkState: sen ? sen.st : 0

    function send(change) { LightCommands.setSensor(page.members, change) }
    function sendLevel(key, level) {
        var change = {}
        change[key] = level
        page.send(change)
    }

    function toggleLink() {
        if (page.sensorId === 0) {
            Snackbars.show(Loc.s.lightWarning, Loc.s.selectSensorFirst)
            return
        }
        if (!page.ownStatus) {
            page.send({status: page.linkState === 0})
            return
        }
        for (var i = 0; i < page.members.length; ++i) {
            var m = page.members[i]
            var st = m.state !== undefined && m.state.sen !== undefined ? m.state.sen.st : 0
            LightCommands.setSensor([m], {status: st === 0})
        }
    }

    Component {
        id: sensorSelector
        ItemSelectorDialog {
            title: Loc.s.selectSensor
            onSelected: sensor => { if (sensor) page.send({sensorId: sensor.itemId}) }
        }
    }
    function pickSensor() {
        DialogHost.show(sensorSelector, page, {
            buildingId: page.item.buildingId,
            candidates: LightCommands.sensors(page.item)
        })
    }

    Component {
        id: holdTimePicker
        PersianTimePickerDialog {
            onResult: t => page.send({timeout: DialogRules.timeToMilliseconds(t)})
        }
    }
    function pickHoldTime() {
        if (!page.fanRules && page.linkState !== 1) {
            Snackbars.show(Loc.s.lightWarning, Loc.s.activateSensorFirst)
            return
        }
        var start = page.fanRules ? 0 : (page.sen ? page.sen.timeout : 0)
        DialogHost.show(holdTimePicker, page, {time: DialogRules.timeFromMilliseconds(start)})
    }

    Component {
        id: absencePicker
        SliderPickerDialog {
            title: Loc.s.absenceBrightness
            min: 0
            max: 100
            onResult: v => page.sendLevel("offBrightness", v)
        }
    }
    Component {
        id: presencePicker
        SliderPickerDialog {
            title: Loc.s.presenceBrightness
            min: 0
            max: 100
            onResult: v => page.sendLevel("onBrightness", v)
        }
    }
    function pickAbsence() { DialogHost.show(absencePicker, page, {value: page.sen ? page.sen.off_br : 0}) }
    function pickPresence() { DialogHost.show(presencePicker, page, {value: page.sen ? page.sen.on_br : 0}) }

    objectName: "lightSensorPage"
    title: Loc.s.sensorStatus

    ItemDialogButton {
        objectName: "sensorLinkButton"
        icon: Picture { name: page.linkState === 1 ? "Checked" : "Cancel" }
        text: Loc.s.sensorConnected
        action: function() { page.toggleLink() }
    }
    ItemDialogButton {
        objectName: "sensorChoiceButton"
        icon: Picture { name: "Eye" }
        text: page.sensorId === 0 ? Loc.s.noSensor : LightCommands.itemName(page.item, page.sensorId)
        action: function() { page.pickSensor() }
        trailing: ToolButton {
            objectName: "sensorDeleteButton"
            visible: page.fanRules || page.sensorId !== 0
            implicitWidth: visible ? 32 : 0
            implicitHeight: 32
            padding: 0
            icon.source: Pictures.icon("Delete", Theme.danger)
            icon.color: "transparent"
            onClicked: page.send({sensorId: 0})
        }
    }
    ItemDialogButton {
        objectName: "sensorTimeButton"
        icon: Picture { name: "Clock" }
        text: LightCommands.durationText(page.sen ? page.sen.timeout : 0)
        action: function() { page.pickHoldTime() }
    }
    ItemDialogButton {
        objectName: "sensorAbsenceButton"
        visible: page.withLevels
        height: visible ? implicitHeight : 0
        icon: Picture { name: "MotionOff" }
        text: (page.sen && page.sen.off_br !== undefined ? page.sen.off_br : 0) + " %"
        action: function() { page.pickAbsence() }
    }
    ItemDialogButton {
        objectName: "sensorPresenceButton"
        visible: page.withLevels
        height: visible ? implicitHeight : 0
        icon: Picture { name: "MotionOn" }
        text: (page.sen && page.sen.on_br !== undefined ? page.sen.on_br : 0) + " %"
        action: function() { page.pickPresence() }
    }
}
