import QtQuick
import QtQuick.Controls
import Quorvel

// A choice from a list: one row per entry, in list order.
//   Component {
//       id: picker
//       PickerDialog { title: t; itemLabel: function(e) { return e.name }; onSelected: entry => ... }
//   }
//   DialogHost.show(picker, anItem, {items: list})
// A row closes the dialog, then selected(entry) follows; the close button
// answers nothing. An empty list shows an empty dialog.
BaseDialogStructure {
    id: d
    property var items: []
    property var itemLabel: function(entry) { return String(entry) }
    signal selected(var entry)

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
        model: d.items
        delegate: DialogStyledButton {
            objectName: "pickerRow" + index
            width: ListView.view.width
            height: width / 5
            fontPixelSize: Metrics.fontTitle
            text: d.itemLabel(modelData)
            onClicked: {
                var entry = modelData
                d.close()
                d.selected(entry)
            }
        }
    }
}
