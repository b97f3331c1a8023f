import QtQuick
import QtQuick.Controls
import Quorvel.items
// The presence-sensor page of the dimmer, fan and switched-light dialogs: the
// link state, the bound sensor (chosen from the building's presence sensors),
// the hold time and, for dimmers, the presence and absence levels. It shows
// the master's binding (`link`) and sends to every member.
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

    // A group's master without a link of its own shows none.
    readonly property LinkedObject linked: item as LinkedObject
    readonly property sensorLink sen: linked !== null ? linked.link : noLink
    property sensorLink noLink
    readonly property int sensorId: sen.id
    readonly property int linkState: sen.st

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
            const l = m as LinkedObject
            const st = l !== null ? l.link.st : 0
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
            source: ItemObjects.lightSensors(page.item.buildingId)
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
        var start = page.fanRules ? 0 : page.sen.timeout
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
    function pickAbsence() { DialogHost.show(absencePicker, page, {value: page.sen.offBr}) }
    function pickPresence() { DialogHost.show(presencePicker, page, {value: page.sen.onBr}) }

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
            implicitWidth: visible ? Metrics.buttonSmall : 0
            implicitHeight: Metrics.buttonSmall
            padding: 0
            icon.source: Pictures.icon("Delete", Theme.danger)
            icon.color: "transparent"
            onClicked: page.send({sensorId: 0})
        }
    }
    ItemDialogButton {
        objectName: "sensorTimeButton"
        icon: Picture { name: "Clock" }
        text: LightCommands.durationText(page.sen.timeout)
        action: function() { page.pickHoldTime() }
    }
    ItemDialogButton {
        objectName: "sensorAbsenceButton"
        visible: page.withLevels
        height: visible ? implicitHeight : 0
        icon: Picture { name: "MotionOff" }
        text: page.sen.offBr + " %"
        action: function() { page.pickAbsence() }
    }
    ItemDialogButton {
        objectName: "sensorPresenceButton"
        visible: page.withLevels
        height: visible ? implicitHeight : 0
        icon: Picture { name: "MotionOn" }
        text: page.sen.onBr + " %"
        action: function() { page.pickPresence() }
    }
}
