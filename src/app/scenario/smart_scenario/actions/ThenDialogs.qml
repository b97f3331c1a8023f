import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// Opens the dialog of an action's kind on the record; what it saves comes
// back as saved(json). An action of a kind this client does not know opens
// nothing.
//   ThenDialogs { id: actionDialogs; onSaved: json => ... }
//   actionDialogs.edit(recordJson, buildingId, anItem)
// `stepOfWizard` keeps the dialogs open on a tap outside (Escape still
// closes them), as every step of the new-program wizard but its last.
Item {
    id: dialogs
    property bool stepOfWizard: false
    signal saved(string json)

    // The dialog's name for an action type.
    function dialogFor(type) {
        switch (type) {
        case 1: return scenario
        case 2: return sms
        case 3: return security
        case 4: return items
        case 5: return call
        case 6:
        case 8: return music
        case 7: return remote
        default: return null
        }
    }

    function edit(json, buildingId, anchor) {
        var type = 0
        try {
            type = JSON.parse(json).type
        } catch (e) {
            type = 0
        }
        var c = dialogFor(type)
        if (c === null)
            return null
        var props = {buildingId: buildingId, json: json}
        if (dialogs.stepOfWizard)
            props.closePolicy = Popup.CloseOnEscape
        return DialogHost.show(c, anchor, props)
    }

    Component { id: scenario; ScenarioThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: sms; SmsThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: security; SecurityThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: items; ItemsThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: call; CallThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: music; MusicThenDialog { onSaved: json => dialogs.saved(json) } }
    Component { id: remote; RemoteThenDialog { onSaved: json => dialogs.saved(json) } }
}
