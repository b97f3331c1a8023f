import QtQuick
import QtTest
import Quorvel

// The server messages and inbox dialogs with real clicks and keys: what each
// opening shows, which messages "next" and closing hide (stored once each
// under "hiddenMessages"), the building list's own opening 2 s after it
// opens and only until a messages dialog has closed, and the pictures from
// the cloud emulator: one encoded path segment, refused names never asked
// for, and the emulator's failure modes. (A dialog opened through DialogHost
// is deleted once closed, so "closed" is tested as "not visible".)
Item {
    id: root
    width: 800
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component {
        id: dashboardComponent
        DashboardPage { anchors.fill: parent }
    }

    Component { id: inboxDialog; InboxDialog {} }
    Component { id: messageDialog; MessageDialog {} }

    TestCase {
        name: "MessageDialogs"
        when: windowShown

        function record(id, text, once, type, image) {
            return {id: id, text: text, once_show: once ? 1 : 0, message_type: type || "info",
                    image: image || "", expire_at: null, hide: false, param_1: "", param_2: ""}
        }
        function setMessages(list) {
            verify(messagesFixture.setMessages(JSON.stringify(list)))
        }

        function init() {
            Loc.setLanguage("fa")
            messagesFixture.setUp()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            messagesFixture.tearDown()
            Loc.setLanguage("fa")
        }

        function openDialog(type, props) {
            var d = DialogHost.show(type, anchorItem, props || {})
            verify(d, type)
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            return d
        }
        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null }, 3000, name)
            return c
        }
        function shown(d, name) {
            var c = findChild(d.contentItem, name)
            return c !== null && c.visible
        }
        function closeWithButton(d) {
            mouseClick(child(d, "dialogCloseButton"))
            tryVerify(function() { return !d.visible })
        }

        function test_oneMessageTickedAndClosed() {
            setMessages([record(1, "پیام یک", false)])
            var d = openDialog(messageDialog, {messageId: -1})
            compare(child(d, "messageText").text, "پیام یک")
            verify(!shown(d, "messageNext"))
            verify(!shown(d, "messagePictureBox"))   // no picture, no loading box
            verify(!shown(d, "messageDownload"))     // an info message
            compare(child(d, "dialogTitle").text, "پیام ها")
            var box = child(d, "messageOnceShow")
            verify(!box.checked)
            mouseClick(box)
            verify(box.checked)
            verify(messagesFixture.onceShow(1))      // the account's own message
            verify(!messagesFixture.shownOnce())
            closeWithButton(d)
            compare(messagesFixture.storeText("hiddenMessages"), "[1]")
            verify(messagesFixture.shownOnce())
        }

        function test_nextHidesOnlyTickedMessages() {
            setMessages([record(1, "a", true), record(2, "b", false), record(3, "c", false)])
            var d = openDialog(messageDialog, {messageId: -1})
            verify(child(d, "messageOnceShow").checked)
            var next = child(d, "messageNext")
            verify(next.visible)
            mouseClick(next)
            compare(child(d, "messageText").text, "b")
            compare(messagesFixture.storeText("hiddenMessages"), "[1]")
            verify(!child(d, "messageOnceShow").checked)
            mouseClick(next)
            compare(child(d, "messageText").text, "c")
            compare(messagesFixture.storeText("hiddenMessages"), "[1]")
            verify(!next.visible)                    // no way past the last, nor back
            closeWithButton(d)
            compare(messagesFixture.storeText("hiddenMessages"), "[1]")
        }

        function test_clearedBoxKeepsTheMessage() {
            setMessages([record(5, "e", true)])
            var d = openDialog(messageDialog, {messageId: -1})
            mouseClick(child(d, "messageOnceShow"))
            verify(!messagesFixture.onceShow(5))
            keyClick(Qt.Key_Escape)                  // the back action closes too
            tryVerify(function() { return !d.visible })
            verify(!messagesFixture.hasStoreKey("hiddenMessages"))
            verify(messagesFixture.shownOnce())
            // A later dialog of the run sees the cleared box.
            d = openDialog(messageDialog, {messageId: -1})
            verify(!child(d, "messageOnceShow").checked)
        }

        function test_inboxListsHiddenOnesAndStoresEachIdOnce() {
            messagesFixture.writeStore("hiddenMessages", "[4]")
            setMessages([record(3, "visible", false), record(4, "hidden", true)])
            var inbox = openDialog(inboxDialog, {})
            compare(child(inbox, "dialogTitle").text, "صندوق پیام")
            verify(!shown(inbox, "inboxEmpty"))
            var row = child(inbox, "inboxMessage1")
            compare(row.text, "hidden")
            fuzzyCompare(row.width / row.height, 6, 0.01)
            mouseClick(row)
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open[open.length - 1]
                return open.length === 2 && d.opened
            })
            compare(child(d, "messageText").text, "hidden")
            // From the inbox a tap outside closes it.
            mouseClick(root, 5, root.height - 5)
            tryVerify(function() { return !d.visible })
            compare(messagesFixture.storeText("hiddenMessages"), "[4]")
            verify(inbox.opened)
            mouseClick(child(inbox, "inboxMessage1"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            d = DialogHost.openDialogs[1]
            tryCompare(d, "opened", true)
            closeWithButton(d)
            compare(messagesFixture.storeText("hiddenMessages"), "[4]")
        }

        function test_inboxFollowsTheAccountRowByRow() {
            setMessages([record(3, "first", false), record(4, "second", false)])
            var inbox = openDialog(inboxDialog, {})
            var rows = inbox.messages.inbox
            verify(modelTester.watch(rows))
            compare(rows.count, 2)
            var first = child(inbox, "inboxMessage0")
            // A new message and a changed one: the first row stays as it was.
            setMessages([record(3, "first", false), record(5, "third", false), record(4, "second again", false)])
            inbox.messages.refresh()
            compare(rows.count, 3)
            compare(findChild(inbox.contentItem, "inboxMessage0"), first)
            compare(child(inbox, "inboxMessage1").text, "third")
            compare(child(inbox, "inboxMessage2").text, "second again")
            compare(modelTester.resets(rows), 0)
        }

        function test_inboxWithoutMessages() {
            var inbox = openDialog(inboxDialog, {})
            verify(shown(inbox, "inboxEmpty"))
            compare(findChild(inbox.contentItem, "inboxMessage0"), null)
        }

        function test_updateMessageOffersTheDownload() {
            linkRecorder.record(true)
            setMessages([record(1, "نسخه جدید", false, "update"), record(2, "info", false)])
            var d = openDialog(messageDialog, {messageId: -1})
            var download = child(d, "messageDownload")
            verify(download.visible)
            mouseClick(download)
            compare(linkRecorder.opened, ["https://www.quorvel.invalid/"])
            verify(d.opened)
            mouseClick(child(d, "messageNext"))
            verify(!download.visible)
        }

        function test_listDialogIgnoresATapOutside() {
            setMessages([record(1, "a", true)])
            var d = openDialog(messageDialog, {messageId: -1, dismissOnTapOutside: false})
            mouseClick(root, 5, root.height - 5)
            wait(0)
            verify(d.opened)
            verify(!messagesFixture.hasStoreKey("hiddenMessages"))
        }

        function test_buildingListOpensItOnceAfterTwoSeconds() {
            setMessages([record(1, "a", false), record(2, "b", true)])
            var page = createTemporaryObject(dashboardComponent, root)
            verify(page)
            var dialog = page.messagesDialog
            compare(messagesFixture.armed(2000), 1)
            verify(!dialog.opened)
            messagesFixture.runArmed(2000)
            tryCompare(dialog, "opened", true)
            compare(child(dialog, "messageText").text, "a")
            verify(child(dialog, "messageNext").visible)
            mouseClick(root, 5, root.height - 5)     // not closed by a tap outside
            verify(dialog.opened)
            closeWithButton(dialog)
            verify(messagesFixture.shownOnce())
            // Back on the list later in the run: no dialog by itself.
            page.destroy()
            page = createTemporaryObject(dashboardComponent, root)
            compare(messagesFixture.armed(2000), 1)
            messagesFixture.runArmed(2000)
            wait(0)
            verify(!page.messagesDialog.opened)
        }

        function test_buildingListSkipsHiddenMessages() {
            messagesFixture.writeStore("hiddenMessages", "[1]")
            setMessages([record(1, "a", true)])
            var page = createTemporaryObject(dashboardComponent, root)
            messagesFixture.runArmed(2000)
            wait(0)
            verify(!page.messagesDialog.opened)
            verify(!messagesFixture.shownOnce())
        }

        // ----- Pictures from the cloud emulator -----

        function test_pictureIsOneEncodedSegment() {
            verify(messagesFixture.startCloud())
            verify(messagesFixture.putPicture("my pic ۱.png"))
            verify(messagesFixture.fetchMessages(JSON.stringify([record(1, "با عکس", false, "info", "my pic ۱.png")])))
            var d = openDialog(messageDialog, {messageId: -1})
            verify(shown(d, "messagePictureBox"))
            tryVerify(function() { return shown(d, "messagePictureShown") }, 10000)
            verify(!shown(d, "messagePictureFailed"))
            var box = child(d, "messagePictureBox")
            compare(box.width, 300)
            compare(box.height, 300)
            var requests = messagesFixture.pictureRequests()
            compare(requests.length, 1)
            compare(requests[0].rawPath, "/images/messages/my%20pic%20%DB%B1.png")
            compare(requests[0].status, 200)
            verify(!requests[0].bearer)             // no token goes to a plain file
        }

        function test_refusedNamesAreNeverAskedFor() {
            verify(messagesFixture.startCloud())
            var names = ["../secret.png", "a/b.png", "x.png?size=1", "x.png#top", ".."]
            var list = []
            for (var i = 0; i < names.length; ++i)
                list.push(record(i + 1, "m" + i, false, "info", names[i]))
            verify(messagesFixture.fetchMessages(JSON.stringify(list)))
            var d = openDialog(messageDialog, {messageId: -1})
            for (i = 0; i < names.length; ++i) {
                compare(child(d, "messageText").text, "m" + i)
                verify(!shown(d, "messagePictureBox"), names[i])
                compare(d.messages.picture.toString(), "", names[i])
                if (i < names.length - 1)
                    mouseClick(child(d, "messageNext"))
            }
            // A later request is logged after any the dialog could have made.
            verify(messagesFixture.fetchMessages(JSON.stringify(list)))
            verify(messagesFixture.waitForRequests("/api/getStatus", 2))
            compare(messagesFixture.pictureRequests().length, 0)
        }

        function test_markupInTextsFetchesNothing() {
            verify(messagesFixture.startCloud())
            verify(messagesFixture.putPicture("tracker.png"))
            var markup = '<b>x</b><img src="' + messagesFixture.mainUrl() + '/images/messages/tracker.png">'
            var list = [record(1, markup, false)]
            verify(messagesFixture.fetchMessages(JSON.stringify(list)))
            var d = openDialog(messageDialog, {messageId: -1})
            compare(child(d, "messageText").text, markup)
            compare(child(d, "messageText").textFormat, Text.PlainText)
            var inbox = openDialog(inboxDialog, {})
            verify(child(inbox, "inboxMessage0"))
            waitForItemPolished(inbox.contentItem)
            verify(messagesFixture.fetchMessages(JSON.stringify(list)))
            verify(messagesFixture.waitForRequests("/api/getStatus", 2))
            compare(messagesFixture.pictureRequests().length, 0)
        }

        function test_pictureFailuresShowTheEmptyFrame_data() {
            return [
                {tag: "cut off", name: "cut.png", mode: "truncate", put: true},
                {tag: "not a picture", name: "broken.png", mode: "corrupt", put: true},
                {tag: "missing", name: "missing.png", mode: "", put: false},
            ]
        }
        function test_pictureFailuresShowTheEmptyFrame(data) {
            verify(messagesFixture.startCloud())
            if (data.put)
                verify(messagesFixture.putPicture(data.name, data.mode))
            verify(messagesFixture.fetchMessages(JSON.stringify([record(1, "x", false, "info", data.name)])))
            var d = openDialog(messageDialog, {messageId: -1})
            tryVerify(function() { return shown(d, "messagePictureFailed") }, 10000)
            verify(!shown(d, "messagePictureShown"))
            verify(!shown(d, "messagePictureLoading"))
            compare(child(d, "messageText").text, "x")
            verify(messagesFixture.pictureRequests().length >= 1)
        }

        function test_progressWhileThePictureLoads_data() {
            return [
                {tag: "size known", name: "slow.png", chunked: false},
                {tag: "size unknown", name: "slow-chunked.png", chunked: true},
            ]
        }
        function test_progressWhileThePictureLoads(data) {
            verify(messagesFixture.startCloud())
            verify(messagesFixture.putPicture(data.name, "hold", data.chunked))
            verify(messagesFixture.fetchMessages(JSON.stringify([record(1, "x", false, "info", data.name)])))
            var d = openDialog(messageDialog, {messageId: -1})
            tryVerify(function() { return shown(d, "messagePictureLoading") }, 10000)
            var ring = child(d, "messagePictureProgress")
            var picture = child(d, "messagePicture")
            // What the loading box showed on its way (the toolkit may hand the
            // fractions over in a burst, so they are recorded, not sampled).
            var fractions = []
            picture.progressChanged.connect(function() {
                if (picture.status === Image.Loading && ring.visible)
                    fractions.push(ring.value)
            })
            verify(shown(d, "messagePictureLoading"))
            verify(!shown(d, "messagePictureShown"))
            // The emulator sends the first half at once, so by now part of it
            // may have arrived: only the whole picture is out of reach.
            verify(picture.progress < 1)
            verify(messagesFixture.releasePictures())
            tryVerify(function() { return shown(d, "messagePictureShown") }, 10000)
            verify(!shown(d, "messagePictureLoading"))
            if (data.chunked) {
                // No fraction before the end: the size is known only with the last byte.
                verify(fractions.every(function(f) { return f === 1 }), fractions)
            } else {
                verify(fractions.length > 0, "no fraction shown")
                verify(fractions[0] > 0 && fractions[0] < 1, fractions)
            }
        }
    }
}
