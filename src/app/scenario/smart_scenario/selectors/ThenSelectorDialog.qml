import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The first step of a new action: one card per action kind the building can
// use, among its items the user may open. Choosing a card closes the
// selector, then selected(json) hands over a new record of that kind;
// closing otherwise answers nothing.
//   Component { id: thenSelector; ThenSelectorDialog { onSelected: json => ... } }
//   DialogHost.show(thenSelector, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias cards: kinds
    signal selected(string json)

    objectName: "thenSelectorDialog"
    title: Loc.s.actionSelectorTitle
    portraitSize: kinds.dialogSize(windowSize)
    landscapeSize: portraitSize

    ProgramKindCards {
        id: kinds
        actions: true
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
