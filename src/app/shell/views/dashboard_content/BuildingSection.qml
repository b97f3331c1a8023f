import QtQuick
import QtQuick.Controls
import Quorvel

// One detail row of a building tile: the label at the start, the text (or a
// small view) at the end.
Item {
    id: section
    property string label
    property string stringValue
    property Component value: null

    width: parent ? parent.width : 2 * Metrics.fieldWidth
    height: Metrics.lineRow

    Label {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: section.label
        color: Theme.muted
        font.pixelSize: Metrics.fontSmall
    }
    Label {
        visible: section.value === null
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: section.stringValue
        color: Theme.textColor
        font.pixelSize: Metrics.fontSmall
    }
    Loader {
        active: section.value !== null
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: section.value
    }
}
