import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The dialog of each trigger and condition kind, chosen by the record's
// "type". open() shows the kind's dialog over `opener` and answers saved(json)
// when it is confirmed; it returns false for a record of no known kind (the
// caller says that it cannot be edited here and keeps it as it is).
//   ConditionDialogs { id: conditionDialogs; onSaved: json => ... }
//   if (!conditionDialogs.open(anItem, json, buildingId, true)) ...
QtObject {
    id: host
    signal saved(string json)

    readonly property Component time: Component {
        TimeConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component key: Component {
        KeyConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component input: Component {
        InputConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component item: Component {
        ItemConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component thermostat: Component {
        ThermostatConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component lux: Component {
        LuxConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component meter: Component {
        MultiMeterConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component fire: Component {
        FireDetectorConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component presence: Component {
        SensorConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component remote: Component {
        RemoteConditionDialog { onSaved: json => host.saved(json) }
    }
    readonly property Component security: Component {
        SecurityConditionDialog { onSaved: json => host.saved(json) }
    }

    function componentFor(type) {
        switch (type) {
        // A time record of type 2 reads and writes as one of type 1.
        case 1: case 2: return host.time
        case 3: case 4: return host.presence
        case 5: return host.key
        case 6: return host.security
        case 7: return host.item
        case 8: return host.remote
        case 9: return host.input
        case 10: case 11: return host.thermostat
        case 12: return host.lux
        case 13: return host.meter
        case 14: return host.fire
        default: return null
        }
    }

    // The record's "type"; -1 for text that is no record.
    function typeOf(json) {
        var o = null
        try {
            o = JSON.parse(json)
        } catch (error) {
            return -1
        }
        return o !== null && typeof o.type === "number" ? o.type : -1
    }

    // `steps`: opened as a step of the new-program wizard, which a tap
    // outside does not end (Escape does).
    function open(opener, json, buildingId, trigger, steps) {
        var c = host.componentFor(host.typeOf(json))
        if (!c)
            return false
        var properties = {json: json, buildingId: buildingId, trigger: trigger}
        if (steps === true)
            properties.closePolicy = Popup.CloseOnEscape
        return DialogHost.show(c, opener, properties) !== null
    }
}
