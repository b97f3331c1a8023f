import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The client's messages over the dialogs: a snackbar shown while a dialog
// (and one opened from it) is open lies above both and their dim layer, is
// what a press at its place reaches, and a tap on it puts it away without
// closing the dialog under it; a waiting message stays until its wait ends,
// and a newer message is not put away by the end of an older wait.
Item {
    id: scene
    width: 900
    height: 640

    Item { id: anchorItem; width: 10; height: 10 }
    SnackbarPopup { id: bar }
    Component { id: question; ConfirmationDialog { text: "?" } }

    TestCase {
        name: "SnackbarOverDialogs"
        when: windowShown

        function cleanup() {
            waitFixture.finish()
            bar.close()
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 && !bar.visible })
        }
        // The topmost item of the window's overlay at a point of it.
        function topAt(x, y) {
            var overlay = bar.Overlay.overlay
            var children = overlay.children
            var top = null
            for (var i = 0; i < children.length; ++i) {
                var c = children[i]
                if (!c.visible || x < c.x || y < c.y || x >= c.x + c.width || y >= c.y + c.height)
                    continue
                if (top === null || c.z >= top.z)
                    top = c
            }
            return top
        }

        function test_aboveTwoDialogs() {
            var first = DialogHost.show(question, anchorItem)
            tryCompare(first, "opened", true)
            var second = DialogHost.show(question, first.contentItem)
            tryCompare(second, "opened", true)
            Snackbars.show("Saved", "The user was added")
            tryCompare(bar, "opened", true)
            compare(findChild(bar.contentItem, "snackbarTitle").text, "Saved")
            var item = bar.contentItem.parent // the popup's own item in the overlay
            var middle = item.mapToItem(bar.Overlay.overlay, item.width / 2, item.height / 2)
            compare(topAt(middle.x, middle.y), item)
            // A tap on it reaches it, not the dim layer of the dialogs under it.
            mouseClick(item, item.width / 2, item.height / 2)
            tryCompare(bar, "visible", false)
            compare(DialogHost.openDialogs.length, 2)
            verify(second.opened)
        }

        function test_waitingMessageEndsWithItsWait() {
            waitFixture.start("", "Please Wait")
            tryCompare(bar, "opened", true)
            compare(bar.message, "Please Wait")
            // Not on a timer: only its wait ends it.
            verify(!bar.timed)
            waitFixture.finish()
            tryCompare(bar, "visible", false)
        }

        function test_newerMessageOutlivesAnOlderWait() {
            waitFixture.start("", "Please Wait")
            tryCompare(bar, "opened", true)
            Snackbars.show("Error", "No answer")
            compare(bar.title, "Error")
            verify(bar.timed)
            waitFixture.finish()
            wait(0)
            verify(bar.visible)
            compare(bar.message, "No answer")
        }
    }
}
