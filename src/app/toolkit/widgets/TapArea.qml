import QtQuick

// A tap and a long press on whatever it fills, taken as an item's own press.
// Taps in tiles and dialogs come through this rather than a pointer handler:
// a handler under a modal popup still sees a press that a handler of the
// popup took, so a tap on a dialog's picture reached the tile (or the other
// dialog) lying under it too. A press on a mouse area is the popup's alone.
//   Picture { TapArea { onTapped: ...; onLongPressed: ... } }
// A long press ends with a release that is no tap.
MouseArea {
    // How long a press lasts before it is a long press, in seconds.
    property real longPressThreshold: 0.8
    signal tapped()
    signal longPressed()

    anchors.fill: parent
    pressAndHoldInterval: Math.round(longPressThreshold * 1000)
    onClicked: tapped()
    onPressAndHold: longPressed()
}
