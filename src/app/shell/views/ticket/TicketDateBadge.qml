import QtQuick
import QtQuick.Controls
import Quorvel

// The day above a group of messages ("today", "yesterday" or a Persian date).
Item {
    id: badge
    objectName: "dateBadge"
    property string text
    implicitHeight: card.height
    height: implicitHeight

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: label.implicitWidth + 2 * Metrics.gapWide
        height: label.implicitHeight + Metrics.gap
        radius: Metrics.radius
        color: Theme.surfaceRaised
        Label {
            id: label
            objectName: "dateBadgeText"
            anchors.centerIn: parent
            text: badge.text
            color: Theme.messageDate
        }
    }
}
