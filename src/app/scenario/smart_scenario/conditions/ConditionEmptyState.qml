import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// What a condition dialog shows when its building has nothing to choose.
Label {
    objectName: "conditionEmpty"
    text: Loc.s.condNothingToChoose
    color: Theme.muted
    font.pixelSize: Metrics.fontBody
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
