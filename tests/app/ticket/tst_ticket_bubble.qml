import QtQuick
import QtTest
import Quorvel

// The ticket bubble with real clicks, in Persian, English and Arabic: web and
// e-mail addresses become links that open only over http, https or mailto
// (an address written without a scheme over https), other schemes stay
// plain text, and the sides, the name line and the wrapping follow the
// bubble's rules in every reading direction.
Item {
    id: root
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: bubbleComponent
        TicketBubble { width: root.width }
    }

    TestCase {
        name: "TicketBubble"
        when: windowShown

        readonly property var languages: [{tag: "fa", lang: "fa"}, {tag: "en", lang: "en"}, {tag: "ar", lang: "ar"}]

        function init() { linkRecorder.record(true) }
        function cleanup() { Loc.setLanguage("fa") }

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function make(properties) {
            const bubble = createTemporaryObject(bubbleComponent, root, properties)
            verify(bubble)
            // The attachments' column is the bubble's one positioner.
            waitForItemPolished(findChild(bubble, "bubbleAttachments"))
            return bubble
        }

        // A point of the text whose link is `target` ("" = a point on no link).
        function pointOf(text, target) {
            for (let y = 2; y < text.height; y += 3)
                for (let x = 2; x < text.width; x += 3)
                    if (text.linkAt(x, y) === target)
                        return Qt.point(x, y)
            return null
        }

        function scenePoint(item, p) { return item.mapToItem(root, p.x, p.y) }

        function test_linksOpenOnClick_data() { return languages }
        function test_linksOpenOnClick(data) {
            Loc.setLanguage(data.lang)
            compare(root.LayoutMirroring.enabled, data.lang !== "en")
            const bubble = make({
                isOwn: false, userName: "Support",
                message: "Help: https://example.com/help. Or www.example.org, or write to me@example.com"
            })
            const text = findChild(bubble, "bubbleText")
            // Shown without the scheme, the sentence's full stop outside the link.
            verify(text.text.indexOf('>example.com/help</a>.') >= 0, text.text)

            const targets = ["https://example.com/help", "https://www.example.org", "mailto:me@example.com"]
            for (let i = 0; i < targets.length; ++i) {
                const p = pointOf(text, targets[i])
                verify(p !== null, "no place to press for " + targets[i])
                mouseClick(text, p.x, p.y)
                compare(linkRecorder.opened.length, i + 1)
                compare(linkRecorder.opened[i], targets[i])
            }

            // Pressing the text beside the links opens nothing.
            const plain = pointOf(text, "")
            verify(plain !== null)
            mouseClick(text, plain.x, plain.y)
            compare(linkRecorder.opened.length, targets.length)
        }

        // The other party decides nothing about what the desktop starts.
        function test_otherSchemesStayText_data() { return languages }
        function test_otherSchemesStayText(data) {
            Loc.setLanguage(data.lang)
            const bubble = make({
                isOwn: false,
                message: "javascript:alert(1) file:///etc/passwd tel:09121234567 ftp://example.com/x "
                         + "<a href=\"file:///etc/passwd\">press</a>"
            })
            const text = findChild(bubble, "bubbleText")
            verify(text.text.indexOf("<a ") < 0, text.text)
            // Markup of the message is shown as it was written.
            verify(text.text.indexOf("&lt;a href=") >= 0)
            for (let y = 2; y < text.height; y += 6)
                for (let x = 2; x < text.width; x += 6)
                    compare(text.linkAt(x, y), "")
            mouseClick(text, text.width / 2, text.height / 2)
            mouseClick(text, 4, 4)
            compare(linkRecorder.opened.length, 0)
        }

        // A link the desktop cannot open is only printed: the bubble stays.
        function test_failedOpenChangesNothing() {
            linkRecorder.record(false)
            const bubble = make({isOwn: true, message: "www.example.com"})
            const text = findChild(bubble, "bubbleText")
            const before = text.text
            const p = pointOf(text, "https://www.example.com")
            verify(p !== null)
            mouseClick(text, p.x, p.y)
            compare(linkRecorder.opened, ["https://www.example.com"])
            compare(text.text, before)
            verify(bubble.visible)
        }

        // Own messages on the right, another's on the left, in every language;
        // the name only under another's message that has one.
        function test_sidesAndName_data() { return languages }
        function test_sidesAndName(data) {
            Loc.setLanguage(data.lang)
            const own = make({isOwn: true, message: "سلام", userName: "Me", time: "10:02:11"})
            const other = make({isOwn: false, message: "hello", userName: "Support", time: "10:03:00"})
            const nameless = make({isOwn: false, message: "hello", userName: ""})

            const ownCard = findChild(own, "bubbleCard")
            const otherCard = findChild(other, "bubbleCard")
            const ownRight = ownCard.mapToItem(root, ownCard.width, 0).x
            const otherLeft = otherCard.mapToItem(root, 0, 0).x
            fuzzyCompare(ownRight, root.width - 8, 0.5)
            fuzzyCompare(otherLeft, 8, 0.5)
            // The tail is on the sender's side.
            verify(ownCard.onRight)
            verify(!otherCard.onRight)

            verify(!findChild(own, "bubbleUserName").visible)
            verify(findChild(other, "bubbleUserName").visible)
            compare(findChild(other, "bubbleUserName").text, "Support")
            verify(!findChild(nameless, "bubbleUserName").visible)
            compare(nameless.height, findChild(nameless, "bubbleCard").height + 4)
            // The name sits 5 under the bubble.
            const name = findChild(other, "bubbleUserName")
            fuzzyCompare(name.mapToItem(root, 0, 0).y - otherCard.mapToItem(root, 0, otherCard.height).y, 5, 0.5)
        }

        // A long message wraps inside 80 % of the window; a short one gives a
        // bubble just wide enough for its text and time, plus the margins.
        function test_widths_data() { return languages }
        function test_widths(data) {
            Loc.setLanguage(data.lang)
            const longBubble = make({isOwn: true, time: "12:00:00",
                               message: "The lights of the hall do not answer since the update of the board, "
                                        + "please have a look at https://example.com/tickets/42 when you can. "
                                        + "Thanks a lot for your help."})
            const longCard = findChild(longBubble, "bubbleCard")
            const longText = findChild(longBubble, "bubbleText")
            verify(longText.lineCount > 1)
            verify(longCard.width <= root.width * 0.8 + 0.5, longCard.width)
            fuzzyCompare(longCard.width, root.width * 0.8, 0.5)

            const shortBubble = make({isOwn: false, message: "ok", time: "12:00:01"})
            const shortCard = findChild(shortBubble, "bubbleCard")
            const shortText = findChild(shortBubble, "bubbleText")
            const time = findChild(shortBubble, "bubbleTime")
            compare(shortText.lineCount, 1)
            fuzzyCompare(shortCard.width, Math.max(shortText.implicitWidth, time.implicitWidth) + 24, 0.5)
            // Without attachments the time is 7 under the text.
            fuzzyCompare(time.mapToItem(root, 0, 0).y - shortText.mapToItem(root, 0, shortText.height).y, 7, 0.5)
        }

        // The attachments sit between the text and the time.
        function test_attachmentsBetweenTextAndTime() {
            const bubble = createTemporaryQmlObject(
                'import QtQuick; import Quorvel; TicketBubble { width: 800; message: "file"; time: "09:00:00";'
                + ' Rectangle { objectName: "file1"; width: 120; height: 24 } }', root)
            waitForItemPolished(findChild(bubble, "bubbleAttachments"))
            const text = findChild(bubble, "bubbleText")
            const file = findChild(bubble, "file1")
            const time = findChild(bubble, "bubbleTime")
            verify(file)
            const textBottom = text.mapToItem(root, 0, text.height).y
            const fileTop = file.mapToItem(root, 0, 0).y
            const fileBottom = file.mapToItem(root, 0, file.height).y
            fuzzyCompare(fileTop, textBottom, 0.5)
            fuzzyCompare(time.mapToItem(root, 0, 0).y - fileBottom, 7, 0.5)
            // The bubble is wide enough for the widest of them.
            verify(findChild(bubble, "bubbleCard").width >= 120 + 24)
        }
    }
}
