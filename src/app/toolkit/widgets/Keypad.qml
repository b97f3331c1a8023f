import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quorvel.toolkit

// The numeric keypad for short numbers (codes, alarm passwords, mobile
// numbers): the number typed so far over a 4 x 3 grid of keys.
//   Keypad { length: 11; prefix: "09"; onDone: (text) => ... }
// `text` starts as the prefix (a single space without one, so the line keeps
// its height) and is rewritten at every key; the prefix is never deleted. The
// done key shows only while the text has its full length. The keyboard works
// too: digits (main row and numeric pad), Backspace/Delete, and the main Enter
// key while complete (the numeric pad's Enter is not Enter here). The keypad
// neither closes nor clears anything itself. Always laid out left to right.
// A `masked` pad (passwords) shows a • per typed digit; the eye at the end of
// the line shows them in clear until pressed again, and starts off.
Item {
    id: pad
    property int length: 4
    property string prefix: ""
    property string text: ""
    property bool masked: false
    readonly property bool revealed: masked && reveal.checked
    // What the line shows: never the typed digits of a masked pad, unless revealed.
    readonly property string shownText: masked && !revealed ? ControlRules.maskedText(text, prefix) : text
    readonly property bool complete: ControlRules.isComplete(text, length)
    signal done(string text)

    // Appends a digit (up to the length).
    function setOnClickListener(digit) {
        text = ControlRules.typeDigit(text, digit, length)
    }
    // Removes the last character, never one of the prefix.
    function setOnDeleteListener() {
        text = ControlRules.deleteLast(text, prefix)
    }

    objectName: "keypad"
    implicitWidth: Metrics.padWidth
    implicitHeight: Metrics.padHeight
    focus: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // A pad that starts taking a password starts hidden again.
    onMaskedChanged: reveal.checked = false

    Component.onCompleted: {
        text = ControlRules.initialText(prefix)
        forceActiveFocus()
    }

    Keys.onPressed: function(event) {
        var key = ControlRules.keyPress(event.key, event.text, pad.complete)
        if (key.action === "delete")
            pad.setOnDeleteListener()
        else if (key.action === "done")
            pad.done(pad.text)
        else if (key.action === "digit")
            pad.setOnClickListener(key.digit)
        else
            return
        event.accepted = true
    }

    // The height around the text line in shares: a gap, the line, two gaps,
    // the keys, a gap. The keys' column in shares of its own: four keys with
    // a gap between each two.
    readonly property int gapShares: 5
    readonly property int keysShares: 100
    readonly property int keyShares: 30
    readonly property int keyColumnShares: 4 * keyShares + 3 * gapShares
    readonly property real freeHeight: Math.max(0, height - line.height)
    readonly property real unit: freeHeight / (4 * gapShares + keysShares)

    Label {
        id: line
        objectName: "keypadText"
        y: pad.unit * pad.gapShares
        width: pad.width
        // Room for the eye on both sides keeps the digits centred.
        leftPadding: reveal.visible ? reveal.width : 0
        rightPadding: leftPadding
        text: pad.shownText
        color: Theme.textColor
        font.pixelSize: Metrics.fontTitle
        // Dots set apart, so that their number reads at a glance.
        font.letterSpacing: pad.masked && !pad.revealed ? Metrics.spacing / 2 : 0
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontCaption
        horizontalAlignment: Text.AlignHCenter
    }

    RevealToggle {
        id: reveal
        objectName: "keypadReveal"
        visible: pad.masked
        width: height
        height: Math.max(line.height, Metrics.iconBox + Metrics.spacing)
        anchors.right: line.right
        anchors.verticalCenter: line.verticalCenter
    }

    Row {
        id: keys
        objectName: "keypadKeys"
        y: line.y + line.height + pad.unit * 2 * pad.gapShares
        width: pad.width
        height: pad.unit * pad.keysShares
        readonly property real keyHeight: height * pad.keyShares / pad.keyColumnShares
        readonly property real gap: height * pad.gapShares / pad.keyColumnShares
        readonly property real columnWidth: width / 3

        Repeater {
            model: [["1", "4", "7", "done"], ["2", "5", "8", "0"], ["3", "6", "9", "delete"]]
            Column {
                id: column
                required property var modelData
                width: keys.columnWidth
                height: keys.height
                Repeater {
                    model: column.modelData
                    Item {
                        id: slot
                        required property string modelData
                        required property int index
                        width: keys.columnWidth
                        height: keys.keyHeight + (index < 3 ? keys.gap : 0)
                        KeypadButton {
                            visible: slot.modelData !== "done" && slot.modelData !== "delete"
                            width: parent.width
                            height: keys.keyHeight
                            label: visible ? slot.modelData : ""
                            onPressedDigit: function(digit) { pad.setOnClickListener(digit) }
                        }
                        ActionKey {
                            id: actionKey
                            visible: slot.modelData === "done" ? pad.complete : slot.modelData === "delete"
                            objectName: slot.modelData === "done" ? "keypadDone"
                                      : slot.modelData === "delete" ? "keypadDelete" : ""
                            isDone: slot.modelData === "done"
                            width: parent.width
                            height: keys.keyHeight
                            onClicked: {
                                if (actionKey.isDone)
                                    pad.done(pad.text)
                                else
                                    pad.setOnDeleteListener()
                            }
                        }
                        KeypadPadding {
                            visible: slot.index < 3
                            y: keys.keyHeight
                            width: parent.width
                            height: keys.gap
                        }
                    }
                }
            }
        }
    }

    // The done (check mark) and backspace keys.
    component ActionKey: AbstractButton {
        id: action
        property bool isDone: false
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: Metrics.radiusMedium
            color: action.down ? Theme.textColor36 : Theme.divider
        }
        contentItem: Item {
            Shape {
                anchors.centerIn: parent
                width: Metrics.iconBox
                height: Metrics.iconBox
                ShapePath {
                    strokeColor: Theme.textColor
                    strokeWidth: Metrics.iconStroke
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathSvg {
                        // 24 x 24 box: a check mark, or a backspace key with its cross.
                        path: action.isDone ? "M 4 12.5 L 9.5 18 L 20 6.5"
                                            : "M 8 5 L 22 5 L 22 19 L 8 19 L 2 12 Z M 11.5 8.5 L 18.5 15.5 M 18.5 8.5 L 11.5 15.5"
                    }
                }
            }
        }
    }
}
