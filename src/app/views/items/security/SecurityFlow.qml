import QtQuick
import Quorvel

// The way into a building's alarm: the panels the signed-in user may open;
// exactly one opens its password pad at once, otherwise a picker lists them
// (empty when there is none) and the chosen one opens its pad.
//   SecurityFlow { id: flow; buildingId: 3 }   ...   flow.open(anItem)
QtObject {
    id: flow
    property int buildingId: 0
    property SecurityAccess access: SecurityAccess { buildingId: flow.buildingId }

    function openPad(securityId, context) {
        return DialogHost.open("SecurityLoginDialog", {buildingId: flow.buildingId, securityId: securityId}, context)
    }

    function open(context) {
        var list = access.candidates()
        if (list.length === 1)
            return openPad(list[0].id, context)
        var picker = DialogHost.open("PickerDialog", {title: Loc.s.alarmSelect, items: list,
                                                      itemLabel: function(e) { return e.title }}, context)
        if (picker)
            picker.selected.connect(function(e) { flow.openPad(e.id, context) })
        return picker
    }
}
