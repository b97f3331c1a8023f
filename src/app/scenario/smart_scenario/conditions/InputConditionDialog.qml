import Quorvel.scenario

// An input module's state: the item dialog's design on the building's inputs.
//   DialogHost.show(inputDialog, anItem, {json: inputRecordJson, buildingId: 1})
ItemConditionDialog {
    objectName: "inputConditionDialog"
}
