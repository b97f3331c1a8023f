import QtQuick
import Quorvel.items
// The way into a building's alarm: the panels the signed-in user may open;
// exactly one opens its password pad at once, otherwise a picker lists them
// (empty when there is none) and the chosen one opens its pad. A right
// password opens the panel's dialog; a recovery code sent (from the pad or
// the panel's settings) opens the recovery. Every step opens over the item
// given to open(), so the steps live while it does, whichever step closed
// before the next one opened.
//   SecurityFlow { id: flow; buildingId: 3 }   ...   flow.open(anItem)
QtObject {
    id: flow
    property int buildingId: 0
    property SecurityAccess access: SecurityAccess { buildingId: flow.buildingId }
    // What the steps open over: the item the flow was last opened from.
    property Item opener: null

    property Component picker: Component {
        PickerDialog {
            title: Loc.s.alarmSelect
            onSelected: panelId => flow.openPad(Number(panelId), flow.opener)
        }
    }
    property Component pad: Component {
        SecurityLoginDialog {
            buildingId: flow.buildingId
            onAccepted: flow.show(flow.panel, {securityId: securityId})
            onVerificationSent: sentTo => flow.show(flow.recovery, {securityId: sentTo})
        }
    }
    property Component panel: Component {
        SecurityDialog {
            buildingId: flow.buildingId
            onVerificationSent: sentTo => flow.show(flow.recovery, {securityId: sentTo})
        }
    }
    property Component recovery: Component {
        SecurityRecoverDialog {
            buildingId: flow.buildingId
        }
    }

    function show(component, properties) {
        return DialogHost.show(component, flow.opener, properties)
    }

    function openPad(securityId, context) {
        flow.opener = context
        return show(pad, {securityId: securityId})
    }

    function open(context) {
        flow.opener = context
        var panels = access.candidates()
        if (panels.count === 1)
            return openPad(Number(panels.keyAt(0)), context)
        return show(picker, {model: panels})
    }
}
