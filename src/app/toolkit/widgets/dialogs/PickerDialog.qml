import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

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
// By keyboard: the list has the focus when the dialog opens; Down and Up move
// the focus from row to row (Down first reaches the first row), Enter or
// Space chooses the focused row, Tab walks the rows too, and Escape closes
// the dialog choosing nothing.
BaseDialogStructure {
    id: d
    property KeyedListModel model: null
    signal selected(string key, int row)

    objectName: "pickerDialog"
    onOpened: list.forceActiveFocus()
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
        focus: true
        keyNavigationEnabled: false
        currentIndex: -1
        // The row the keyboard is on (-1: none yet). Kept apart from
        // currentIndex, which would hand the focus on without saying it
        // came by keyboard, and so without the focus mark.
        property int keyRow: -1
        function moveFocus(step) {
            if (count <= 0)
                return
            var at = keyRow < 0 ? (step > 0 ? 0 : count - 1) : Math.max(0, Math.min(count - 1, keyRow + step))
            positionViewAtIndex(at, ListView.Contain)
            var row = itemAtIndex(at)
            if (row)
                row.forceActiveFocus(Qt.TabFocusReason)
        }
        Keys.onDownPressed: moveFocus(1)
        Keys.onUpPressed: moveFocus(-1)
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
            // A row reached by Tab too: the arrows go on from it.
            onActiveFocusChanged: if (activeFocus) ListView.view.keyRow = index
            onClicked: {
                var chosen = row.key
                var at = row.index
                d.close()
                d.selected(chosen, at)
            }
        }
    }
}
