import QtQuick
import Quorvel

// A conversation as the ticket page draws it, mirrored like the application's
// window in Persian and Arabic: an own message, the staff's answer with a
// link and a name, a long own message, a nameless answer with an attachment.
Rectangle {
    id: root
    color: Theme.buildingBackground
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Column {
        width: root.width
        spacing: Metrics.spacing
        TicketChatBubble {
            objectName: "renderOwn"
            width: parent.width
            own: true
            message: "سلام، چراغ های سالن جواب نمی دهند."
            time: "10:02:11"
            author: "Me"
        }
        TicketChatBubble {
            objectName: "renderOther"
            width: parent.width
            own: false
            message: "Please read https://example.com/help. or write to help@example.com"
            time: "10:05:40"
            author: "Support"
        }
        TicketChatBubble {
            objectName: "renderLong"
            width: parent.width
            own: true
            message: "The lights of the hall do not answer since the update of the board; the tiles show them off "
                     + "while they are on. See www.example.org/notes for what I tried.\nSecond line."
            time: "10:07:01"
        }
        TicketChatBubble {
            objectName: "renderNameless"
            width: parent.width
            own: false
            message: "ok"
            time: "10:09:12"
            files: [{id: 5, conversationId: 2, title: "manual.pdf", downloading: false}]
        }
    }
}
