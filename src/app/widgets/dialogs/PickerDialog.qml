import QtQuick
import QtQuick.Controls
import Quorvel

// A choice from a keyed list: one row per entry, in list order, each showing
// its `label` role. A list that changes while the dialog is open (a floor
// renamed, a transmitter added) changes its rows in place.
//   Component {
//       id: picker
//       PickerDialog { title: t; onSelected: (key, row) => ... }
//   }
//   DialogHost.show(picker, anItem, {model: owner.choices})   // a ChoiceListModel, or any keyed list with `label`
// A row closes the dialog, then selected(key, row) follows; the close button
// answers nothing. An empty list shows an empty dialog.
BaseDialogStructure {
    id: d
    property KeyedListModel model: null
    signal selected(string key, int row)

    objectName: "pickerDialog"
    portraitSize: DialogRules.pickerSize(windowSize)
    landscapeSize: DialogRules.pickerSize(windowSize)

    ListView {
        id: list
        objectName: "pickerList"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        spacing: Metrics.gap
        model: d.model
        delegate: DialogStyledButton {
            id: row
            required property int index
            required property string key
            required property string label
            objectName: "pickerRow" + index
            width: ListView.view.width
            height: width / 5
            fontPixelSize: Metrics.fontTitle
            text: label
            onClicked: {
                var chosen = row.key
                var at = row.index
                d.close()
                d.selected(chosen, at)
            }
        }
    }
}
