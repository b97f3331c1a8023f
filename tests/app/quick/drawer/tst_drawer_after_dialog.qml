import QtQuick
import QtTest
import Quorvel

// A drawer row takes the first tap after a dialog opened from the drawer was
// closed, while that dialog still fades out: closed by its close button, by
// Escape, or by its own answer.
Item {
    id: root
    width: 900
    height: 720

    Component {
        id: drawerComponent
        SideMenu {}
    }

    TestCase {
        name: "DrawerAfterDialog"
        when: windowShown

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function newest(objectName) {
            var dialog = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                dialog = open.length > 0 ? open[open.length - 1] : null
                return dialog !== null && dialog.objectName === objectName && dialog.opened
            })
            return dialog
        }

        function test_firstTapAfterClosing_data() {
            return [{tag: "close button", how: "button"}, {tag: "Escape", how: "escape"}]
        }
        function test_firstTapAfterClosing(data) {
            Loc.setLanguage("en")
            verify(drawerFixture.signIn({}))
            var d = createTemporaryObject(drawerComponent, root)
            d.open()
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            mouseClick(findChild(d.contentItem, "sideMenuRow_name"))
            var rename = newest("renameDialog")
            if (data.how === "button")
                mouseClick(findChild(rename.contentItem, "dialogCloseButton"))
            else
                keyClick(Qt.Key_Escape)
            // At the next turn of the event loop, while the closed dialog is
            // still on its way out.
            wait(0)
            verify(rename.visible)
            mouseClick(findChild(d.contentItem, "sideMenuRow_settings"))
            newest("applicationSettingsDialog")
            verify(d.opened)
        }
    }
}
