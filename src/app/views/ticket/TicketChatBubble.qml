import QtQuick
import QtQuick.Controls
import Quorvel

// One message of the ticket conversation as the page shows it: the ticket
// bubble in the conversation's colours, the theme's text colour (the time a
// little fainter), read right to left, with one download row per attached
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
    textStyle.color: Theme.textColor
    timeStyle.color: Qt.rgba(Theme.textColor.r, Theme.textColor.g, Theme.textColor.b, 170 / 255)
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
                    contentItem: Picture { name: "RightArrow"; color: Theme.textColor; size: Metrics.iconBox - Metrics.gapSmall; rotation: 90 }
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.title
                color: Theme.textColor
            }
        }
    }
}
