import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// A page change closes the dialogs opened over the page it leaves: the
// settings dialog's pencil, reached from the quick-access bar or through the
// main menu, shows the structure editor with no dialog left over it; coming
// back shows the building page bare. Dialogs over the window itself stay.
Item {
    id: scene
    width: 1000
    height: 700

    // The page stack as the root view keeps it: it follows the Router.
    StackView {
        id: stack
        anchors.fill: parent
    }
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
        function onPopped() { stack.pop() }
    }
    Component { id: windowNotice; ConfirmationDialog { objectName: "windowNotice"; text: "-" } }

    TestCase {
        name: "PageChangeClosesDialogs"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(BuildingTestHooks.signInFixture(1))
            Router.replaceAll("/building")
            tryVerify(function() { return stack.currentItem && stack.currentItem.objectName === "BuildingPage" && !stack.busy })
            tryVerify(function() { var b = findChild(stack.currentItem, "flowMenuButton_settings"); return b && b.visible && b.width > 0 }, 10000)
            waitForItemPolished(stack.currentItem)
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            stack.clear()
            BuildingTestHooks.signOut()
            Loc.setLanguage("fa")
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            return d
        }
        function shown(parentItem, name) {
            var c = null
            tryVerify(function() { c = findChild(parentItem, name); return c !== null && c.visible && c.width > 0 }, 10000, name)
            return c
        }

        function test_pencilShowsTheEditorAlone_data() {
            return [{tag: "quick-access bar", throughMenu: false}, {tag: "main menu", throughMenu: true}]
        }
        function test_pencilShowsTheEditorAlone(data) {
            var page = stack.currentItem
            // One dialog over the window, not over the page: it stays.
            var notice = DialogHost.show(windowNotice, scene)
            tryCompare(notice, "opened", true)
            notice.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            if (data.throughMenu) {
                mouseClick(shown(page, "flowMenuButton_menu"))
                var menu = newest("flowMenuDialog")
                var cell = shown(menu.contentItem, "flowMenuCell_settings")
                waitForItemPolished(menu.contentItem)
                mouseClick(cell)
            } else {
                mouseClick(shown(page, "flowMenuButton_settings"))
            }
            var settings = newest("buildingSettingsDialog")
            compare(DialogHost.openDialogs.length, data.throughMenu ? 2 : 1)
            mouseClick(shown(settings.contentItem, "structureEditButton"))
            tryVerify(function() { return stack.currentItem.objectName === "BuildingManagerPage" })
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            // Back: the building page, bare.
            Router.pop()
            tryVerify(function() { return stack.currentItem === page && !stack.busy })
            compare(DialogHost.openDialogs.length, 0)
        }

        function test_dialogsOverTheWindowStay() {
            mouseClick(shown(stack.currentItem, "flowMenuButton_settings"))
            newest("buildingSettingsDialog")
            var notice = DialogHost.show(windowNotice, scene)
            tryCompare(notice, "opened", true)
            Router.push("/buildingManager")
            tryVerify(function() { return stack.currentItem.objectName === "BuildingManagerPage" })
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(DialogHost.openDialogs[0], notice)
            verify(notice.opened)
        }
    }
}
