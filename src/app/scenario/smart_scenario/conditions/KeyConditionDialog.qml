import Quorvel.scenario

// A wall key's state: the item dialog's design on the building's keys.
//   DialogHost.show(keyDialog, anItem, {json: keyRecordJson, buildingId: 1})
ItemConditionDialog {
    objectName: "keyConditionDialog"
}
