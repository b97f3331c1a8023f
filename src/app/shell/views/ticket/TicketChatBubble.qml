import QtQuick
import QtQuick.Controls
import Quorvel

// One message of the ticket conversation as the page shows it: the ticket
// bubble in the conversation's colours and light text, read right to left, with one download row per attached
// file between the text and the time.
TicketBubble {
    id: bubble
    objectName: own ? "ownBubble" : "staffBubble"
    property bool own: false
    property string author
    property var files: []

    isOwn: own
    userName: author
    color: own ? Theme.ownMessage : Theme.otherMessage
    // Light on the dark bubbles in both palettes; the time no fainter, or it
    // would not read on the green one.
    textStyle.color: Theme.onMessage
    timeStyle.color: Theme.onMessage
    textDirection: Qt.RightToLeft

    Repeater {
        model: bubble.files
        delegate: Row {
            required property var modelData
            objectName: "attachment_" + modelData.id
            spacing: Metrics.radiusSmall
            Item {
                width: Metrics.iconBox
                height: Metrics.iconBox
                BusyIndicator {
                    anchors.fill: parent
                    visible: modelData.downloading
                    running: visible
                }
                ToolButton {
                    objectName: "downloadButton"
                    anchors.fill: parent
                    visible: !modelData.downloading
                    padding: 0
                    onClicked: TicketPage.download(modelData.conversationId, modelData.id)
                    // A downward arrow.
                    contentItem: Picture { name: "RightArrow"; color: Theme.onMessage; size: Metrics.iconBox - Metrics.gapSmall; rotation: 90 }
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.title
                color: Theme.onMessage
            }
        }
    }
}
