import QtQuick
import QtTest
import Quorvel

// The ticket page of a building without a ticket offers its answer row (not
// an endless progress indicator); an empty answer is refused with the
// warning, and a failed send keeps the typed text.
Item {
    id: root
    width: 800
    height: 600

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: Component { TicketConversationPage {} }
    }

    // Every send, by the button or by the key, raises the sending flag.
    property int sends: 0
    property bool wasSending: false
    Connections {
        target: TicketPage
        function onChanged() {
            if (TicketPage.sending && !root.wasSending)
                ++root.sends
            root.wasSending = TicketPage.sending
        }
    }

    TestCase {
        name: "TicketAnswerRow"
        when: windowShown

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

        function test_answerRowWithoutTicket() {
            verify(dashboardFixture.prepareWithoutTicket())
            loader.active = true
            const page = loader.item
            // The row is clicked where the page's layout has placed it.
            waitForItemPolished(findChild(page, "answerRow").parent)
            waitForItemPolished(findChild(page, "answerRow"))
            verify(!findChild(page, "pageProgress").visible)
            verify(findChild(page, "answerRow").visible)
            verify(findChild(page, "noConversationYet").visible)

            const send = findChild(page, "sendButton")
            mouseClick(send)
            compare(dashboardFixture.lastSnackbarMessage(), "متن پاسخ به تیکت الزامی است")
            verify(!TicketPage.sending)

            const field = findChild(page, "answerField")
            mouseClick(field)
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            compare(TicketPage.answerText, "hi")

            // The server cannot be reached here: the answer fails and stays typed.
            mouseClick(send)
            tryVerify(function () { return !TicketPage.sending }, 10000)
            compare(TicketPage.answerText, "hi")
            compare(field.text, "hi")

            // Shift+Enter breaks the line; Enter sends what is typed, and
            // adds no line break of its own.
            mouseClick(field)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            keyClick(Qt.Key_O)
            compare(TicketPage.answerText, "hi\no")
            const sends = root.sends
            keyClick(Qt.Key_Return)
            tryVerify(function () { return root.sends > sends }, 10000)
            tryVerify(function () { return !TicketPage.sending }, 10000)
            compare(TicketPage.answerText, "hi\no")
            keyClick(Qt.Key_Enter)
            tryVerify(function () { return root.sends > sends + 1 }, 10000)
            tryVerify(function () { return !TicketPage.sending }, 10000)
            compare(field.text, "hi\no")
        }
    }
}
