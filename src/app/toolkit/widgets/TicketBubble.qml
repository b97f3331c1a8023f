import QtQuick
import Quorvel.toolkit

// One message of a conversation as a chat bubble with a tail: the user's own
// messages on the right with the tail at the bottom right, the other party's
// on the left with the tail at the bottom left, whatever the language. Under
// another's message its sender's name. Web and e-mail addresses in the
// message are links; a press opens them only through MessageLinks (http,
// https and mailto; an address without a scheme over https).
//   TicketBubble {
//       width: list.width; isOwn: true; message: "..."; time: "10:02:11"
//       color: Theme.ownMessage
//       Repeater { model: files; delegate: ... }   // the attachments, one under the other
//   }
Item {
    id: bubble
    objectName: isOwn ? "ownBubble" : "otherBubble"

    property bool isOwn: false
    property string message
    property string time
    property string userName
    property bool tail: true
    property color color: Theme.otherMessage
    property TextStyle textStyle: TextStyle { color: Theme.onMessage }
    property TextStyle timeStyle: TextStyle { color: Theme.onMessage; font.pixelSize: Metrics.fontCaption }
    property TextStyle userNameStyle: TextStyle { color: Theme.muted; font.pixelSize: Metrics.fontCaption }
    // The time label's direction; its end edge is where it sits.
    property int textDirection: Qt.RightToLeft
    default property alias attachments: attachmentColumn.data

    // Outside the bubble: 8 at the sides, 2 above and below.
    readonly property real sidePadding: Metrics.spacing
    readonly property real endPadding: Metrics.gapTiny
    // Inside the box: room for the tail on the sender's side.
    readonly property real tailMargin: Metrics.bubbleTailRoom
    readonly property real margin: Metrics.bubbleMargin
    readonly property real nameGap: Metrics.gapCompact
    readonly property real timeGap: Metrics.bubbleMargin
    // The box is at most 80 % of the window's width, and fits the bubble's own.
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real maxBoxWidth: Math.max(0, Math.min(windowWidth * 0.8, width - 2 * sidePadding))
    readonly property real maxInnerWidth: Math.max(0, maxBoxWidth - tailMargin - margin)
    // The reading direction (start and end edges of the name under the bubble).
    readonly property bool rightToLeft: LayoutMirroring.enabled

    implicitHeight: outer.height + 2 * endPadding
    height: implicitHeight

    Item {
        id: outer
        objectName: "bubbleColumn"
        y: bubble.endPadding
        width: Math.max(box.width, nameLabel.visible ? nameLabel.width : 0)
        height: box.height + (nameLabel.visible ? bubble.nameGap + nameLabel.height : 0)
        // Placed by x, not anchors: the sides do not mirror with the language.
        x: bubble.isOwn ? bubble.width - bubble.sidePadding - width : bubble.sidePadding
        // Own: children at the start edge; another's: at the end edge.
        readonly property bool alignRight: bubble.isOwn ? bubble.rightToLeft : !bubble.rightToLeft
        function placed(w) { return alignRight ? width - w : 0 }

        SpecialChatBubble {
            id: box
            objectName: "bubbleCard"
            x: outer.placed(width)
            width: content.width + bubble.margin + bubble.tailMargin
            height: content.height + 2 * bubble.margin
            color: bubble.color
            tail: bubble.tail
            alignment: Qt.AlignTop | (bubble.isOwn ? Qt.AlignRight : Qt.AlignLeft)

            Item {
                id: content
                x: bubble.isOwn ? bubble.margin : bubble.tailMargin
                y: bubble.margin
                width: Math.min(bubble.maxInnerWidth,
                                Math.max(body.implicitWidth, attachmentColumn.implicitWidth, timeLabel.implicitWidth))
                height: body.height + attachmentColumn.height + bubble.timeGap + timeLabel.height

                Text {
                    id: body
                    objectName: "bubbleText"
                    x: (content.width - width) / 2
                    // One line: its own width; more: the whole box.
                    width: Math.min(implicitWidth, bubble.maxInnerWidth)
                    text: MessageLinks.styledText(bubble.message)
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: bubble.textStyle.color
                    font: bubble.textStyle.font
                    linkColor: Theme.messageLink
                    onLinkActivated: function (link) { MessageLinks.open(link) }
                    HoverHandler {
                        cursorShape: body.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
                Column {
                    id: attachmentColumn
                    objectName: "bubbleAttachments"
                    x: (content.width - width) / 2
                    y: body.height
                    width: Math.min(implicitWidth, content.width)
                }
                Text {
                    id: timeLabel
                    objectName: "bubbleTime"
                    // At its end edge: the left when it reads right to left.
                    x: bubble.textDirection === Qt.RightToLeft ? 0 : content.width - width
                    y: body.height + attachmentColumn.height + bubble.timeGap
                    LayoutMirroring.enabled: false
                    text: bubble.time
                    color: bubble.timeStyle.color
                    font: bubble.timeStyle.font
                    horizontalAlignment: bubble.textDirection === Qt.RightToLeft ? Text.AlignRight : Text.AlignLeft
                }
            }
        }

        Text {
            id: nameLabel
            objectName: "bubbleUserName"
            // Never under one's own message; not at all without a name.
            visible: !bubble.isOwn && bubble.userName !== ""
            x: outer.placed(width)
            y: box.height + bubble.nameGap
            text: bubble.userName
            color: bubble.userNameStyle.color
            font: bubble.userNameStyle.font
        }
    }
}
