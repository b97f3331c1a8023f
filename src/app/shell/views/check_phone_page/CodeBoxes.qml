import QtQuick
import QtQuick.Controls
import Quorvel

// Five boxes for the SMS code: digits only, at most five, left to right in
// every language; Persian and Arabic-Indic digits are taken as the digits
// they are. `text` is what was typed; `completed` fires at the fifth digit.
Item {
    id: boxes
    property alias text: input.text
    property int length: 5
    readonly property alias inputItem: input
    signal completed()

    implicitWidth: row.implicitWidth
    implicitHeight: Metrics.cardHeader + Metrics.gapSmall
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    opacity: enabled ? 1 : 0.4

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Metrics.gap
        Repeater {
            model: boxes.length
            Rectangle {
                width: Metrics.touchButton
                height: Metrics.cardHeader
                radius: Metrics.radiusButton
                color: "transparent"
                border.width: input.activeFocus && index === Math.min(input.text.length, boxes.length - 1) ? Metrics.outlineWide : 1
                border.color: input.activeFocus && index === Math.min(input.text.length, boxes.length - 1)
                              ? Theme.textColor : Theme.textColor36
                Label {
                    anchors.centerIn: parent
                    text: index < input.text.length ? input.text.charAt(index) : ""
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontHeadline
                }
            }
        }
    }

    // The one field behind the boxes: it takes keys, paste and one-time-code fill.
    TextInput {
        id: input
        objectName: "codeInput"
        anchors.fill: row
        opacity: 0
        cursorVisible: false
        maximumLength: boxes.length
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        validator: DigitsValidator { maxDigits: boxes.length }
        onTextChanged: if (text.length === boxes.length) boxes.completed()
    }
    MouseArea {
        anchors.fill: row
        onClicked: input.forceActiveFocus()
    }
}
