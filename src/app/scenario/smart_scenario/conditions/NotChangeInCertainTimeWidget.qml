import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The hold time of a condition: ticked while the condition must have held
// for a time. A press (on the row or its box) clears a hold time at once, or
// asks for one (minutes, seconds, milliseconds; at most 59:59.98).
//   NotChangeInCertainTimeWidget { editor: editor; enabled: editor.itemId !== 0 }
DialogStyledButton {
    id: w
    property ConditionEditor editor: null

    objectName: "holdTimeControl"
    buttonStyle: Theme.simpleButtonStyle

    Component {
        id: picker
        PersianTimePickerDialog {
            objectName: "holdTimePicker"
            hasDay: false
            hasHour: false
            hasMilliSecond: true
            maxTime: ({day: 0, h: 0, m: 59, s: 59, ms: 980})
            onResult: t => { if (w.editor) w.editor.setKsTime(DialogRules.timeToMilliseconds(t)) }
        }
    }

    function press() {
        if (!w.editor || !w.enabled)
            return
        if (w.editor.ksTime !== 0)
            w.editor.setKsTime(0)
        else
            DialogHost.show(picker, w, {time: DialogRules.timeFromMilliseconds(0)})
    }

    contentItem: RowLayout {
        spacing: Metrics.gapCompact
        CheckBox {
            id: box
            objectName: "holdTimeCheck"
            enabled: w.enabled
            checked: w.editor !== null && w.editor.ksTime >= 1
            onToggled: {
                box.checked = Qt.binding(function() { return w.editor !== null && w.editor.ksTime >= 1 })
                w.press()
            }
        }
        Label {
            objectName: "holdTimeText"
            Layout.fillWidth: true
            text: w.editor ? w.editor.holdText : ""
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
        }
    }
    onClicked: w.press()
}
