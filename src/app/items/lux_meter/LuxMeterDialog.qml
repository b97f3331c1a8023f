import QtQuick
import Quorvel.items
// The lux meter's calibration: the slider picker from -20 to 20 at the last
// reported offset (0 before any report); "Ok" sends the offset at once, and
// the meter shows it when the board reports it. Only whoever may calibrate
// gets here (the long press tells anyone else who may); the send refuses too.
//   Component { id: luxMeterDialog; LuxMeterDialog {} }
//   DialogHost.show(luxMeterDialog, anItem, {item: luxObject})
SliderPickerDialog {
    id: d
    property LuxMeterObject item
    // What the dialog host gives every kind's dialog; this kind has no group dialog.
    property var group: null
    property var members: item ? [item] : []

    objectName: "luxMeterDialog"
    title: Loc.s.luxCalibrationTitle
    min: -20
    max: 20
    value: item !== null ? item.offset : 0
    onResult: function(v) { MeterRules.luxCalibrate(d.item, v) }
}
