import QtQuick
import QtQuick.Controls
import Quorvel

// One message of the ticket conversation: own messages on the right in
// green, the staff's on the left in slate with the author's name under the
// bubble; the attachments (download buttons) under the text and the time
// under them. At most 80 % of the width; links open in the browser.
Item {
    id: bubble
    objectName: own ? "ownBubble" : "staffBubble"
    property bool own: false
    property string message
    property string time
    property string author
    property var files: []

    implicitHeight: card.height + (nameLabel.visible ? nameLabel.height + 2 : 0)
    height: implicitHeight

    Rectangle {
        id: card
        objectName: "bubbleCard"
        // Placed by x, not anchors: the sides do not mirror with the language.
        x: bubble.own ? bubble.width - width : 0
        width: Math.min(bubble.width * 0.8, Math.max(body.implicitWidth, timeLabel.implicitWidth, filesColumn.implicitWidth) + 24)
        height: content.implicitHeight + 16
        radius: 12
        color: bubble.own ? "#387C44" : "#37474F"
        // The tail: a square corner at the top on the author's side.
        Rectangle {
            width: 12
            height: 12
            color: parent.color
            x: bubble.own ? parent.width - width : 0
        }

        Column {
            id: content
            x: 12
            y: 8
            width: card.width - 24
            spacing: 4
            Label {
                id: body
                objectName: "bubbleText"
                width: Math.min(implicitWidth, bubble.width * 0.8 - 24)
                text: bubble.message
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                color: "white"
                font.pixelSize: 15
                LayoutMirroring.enabled: false
                onLinkActivated: function (link) { TicketPage.openLink(link) }
                // Plain text with its web links made clickable.
                function linkify(t) {
                    const esc = t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    return esc.replace(/(https?:\/\/[^\s<]+)/g, '<a href="$1">$1</a>')
                              .replace(/\n/g, "<br/>")
                }
                Component.onCompleted: text = linkify(bubble.message)
            }
            Column {
                id: filesColumn
                spacing: 2
                Repeater {
                    model: bubble.files
                    delegate: Row {
                        required property var modelData
                        objectName: "attachment_" + modelData.id
                        spacing: 6
                        Item {
                            width: 24
                            height: 24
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
                                contentItem: Picture { name: "RightArrow"; color: "white"; size: 20; rotation: 90 }
                            }
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.title
                            color: "white"
                        }
                    }
                }
            }
            Label {
                id: timeLabel
                objectName: "bubbleTime"
                anchors.right: parent.right
                LayoutMirroring.enabled: false
                text: bubble.time
                color: "#ddffffff"
                font.pixelSize: 11
            }
        }
    }
    Label {
        id: nameLabel
        visible: !bubble.own && bubble.author !== ""
        anchors.top: card.bottom
        anchors.topMargin: 2
        x: 4
        text: bubble.author
        color: "grey"
        font.pixelSize: 12
    }
}
