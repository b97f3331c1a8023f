import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The first step of a new trigger (trigger true) or condition: one card per
// condition kind the building can use, among its items the user may open.
// Choosing a card closes the selector, then selected(json) hands over a new
// record of that kind; closing otherwise answers nothing.
//   Component { id: conditionSelector; ConditionSelectorDialog { onSelected: json => ... } }
//   DialogHost.show(conditionSelector, anItem, {buildingId: 1, trigger: true})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property bool trigger: true
    readonly property alias cards: kinds
    signal selected(string json)

    objectName: "conditionSelectorDialog"
    title: (d.trigger ? Loc.s.conditionSelectorIf : Loc.s.conditionSelectorAnd) + " " + Loc.s.conditionSelectorTail
    portraitSize: kinds.dialogSize(windowSize)
    landscapeSize: portraitSize

    ProgramKindCards {
        id: kinds
        actions: false
        trigger: d.trigger
        buildingId: d.buildingId
    }

    ProgramKindGrid {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        cards: kinds
        windowWidth: d.windowWidth
        onChosen: type => d.answer(d.selected, kinds.create(type))
    }
}
