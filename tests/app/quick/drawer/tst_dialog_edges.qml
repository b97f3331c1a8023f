import QtQuick
import QtTest
import Quorvel

// No control of the settings, boards, package and menu dialogs lies across
// the dialog's edge, or across the edge of a part that clips it, at the
// window sizes the gallery draws, in every language: a control may lie
// beyond a list's end (the list scrolls), never beyond its side. Each tab of
// the settings dialog is opened by a real click on its bar button, and the
// boards' panels are opened by their arrows.
Item {
    id: root
    width: 1024
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component { id: settingsComponent; BuildingSettingsDialog {} }
    Component { id: devicesComponent; DevicesDialog {} }
    Component { id: packagesComponent; PackageManagerDialog {} }
    Component { id: menuComponent; FlowMenuDialog {} }

    TestCase {
        name: "DialogEdges"
        when: windowShown

        readonly property int home: 1

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
            root.width = 1024
            root.height = 600
        }
        function show(component, props, data) {
            root.width = data.width
            root.height = data.height
            Loc.setLanguage(data.language)
            verify(drawerFixture.signInDemo(home, {admin: true, role: "employee_devices"}))
            var dialog = DialogHost.show(component, root, props)
            verify(dialog)
            tryCompare(dialog, "opened", true)
            verify(placement.settle(dialog.contentItem, 10000))
            return dialog
        }

        function isControl(item) {
            // Buttons of every kind, and text fields.
            return item.autoRepeat !== undefined || item.echoMode !== undefined
        }
        function isScroller(item) {
            return item.flickableDirection !== undefined && item.contentItem !== undefined
        }
        // The controls that lie across the panel's edge or a clipping part's
        // edge, by name; inside a scrolling part only the edges across which
        // it does not scroll count.
        function cutOff(dialog) {
            var panel = dialog.background
            var found = []
            function within(item, frame, across, down) {
                var r = item.mapToItem(frame, 0, 0, item.width, item.height)
                var sides = !across || (r.x >= -0.5 && r.x + r.width <= frame.width + 0.5)
                var ends = !down || (r.y >= -0.5 && r.y + r.height <= frame.height + 0.5)
                return sides && ends
            }
            function walk(item, clipper, across, down, scrollers) {
                if (!item.visible || item.opacity === 0 || item.width <= 0 || item.height <= 0)
                    return
                if (isControl(item)) {
                    var name = item.objectName || item.text || String(item)
                    if (!within(item, panel, across, down))
                        found.push(name + " across the dialog's edge")
                    else if (clipper !== null && !within(item, clipper, across, down))
                        found.push(name + " cut by " + (clipper.objectName || String(clipper)))
                    else
                        for (var s = 0; s < scrollers.length; ++s)
                            if (!within(item, scrollers[s].item, scrollers[s].across, scrollers[s].down))
                                found.push(name + " across the side of " + (scrollers[s].item.objectName || "a list"))
                    return
                }
                var more = scrollers
                var a = across
                var b = down
                var c = clipper
                if (isScroller(item)) {
                    var sideways = item.contentWidth > item.width + 0.5
                    var upright = item.contentHeight > item.height + 0.5
                    more = scrollers.concat([{item: item, across: !sideways, down: !upright}])
                    a = across && !sideways
                    b = down && !upright
                    c = null
                } else if (item.clip) {
                    c = item
                }
                var children = item.children
                for (var i = 0; i < children.length; ++i)
                    walk(children[i], c, a, b, more)
            }
            walk(dialog.contentItem, null, true, true, [])
            return found
        }
        function sizes_data() {
            var list = []
            var windows = [[1024, 600], [900, 650], [1280, 800], [800, 1280], [600, 960], [480, 900]]
            var languages = ["fa", "en"]
            for (var w = 0; w < windows.length; ++w)
                for (var l = 0; l < languages.length; ++l)
                    list.push({tag: windows[w][0] + "x" + windows[w][1] + " " + languages[l],
                               width: windows[w][0], height: windows[w][1], language: languages[l]})
            return list
        }

        function test_settingsTabs_data() { return sizes_data() }
        function test_settingsTabs(data) {
            var d = show(settingsComponent, {buildingId: home}, data)
            var pages = ["general", "users", "wifi", "clock", "location"]
            for (var i = 0; i < pages.length; ++i) {
                var button = findChild(d.contentItem, "settingsTab_" + pages[i])
                verify(button, pages[i])
                mouseClick(button)
                tryCompare(d, "page", pages[i])
                verify(placement.settle(d.contentItem, 10000))
                compare(cutOff(d), [], pages[i])
            }
        }

        function test_boards_data() { return sizes_data() }
        function test_boards(data) {
            var d = show(devicesComponent, {buildingId: home}, data)
            compare(cutOff(d), [])
            var second = findChild(d.contentItem, "boardPanel_12")
            mouseClick(findChild(second, "boardExpand"))
            tryVerify(function() { return findChild(second, "boardRestart").height > 0 })
            // Clipped while it opens: read once it stands open.
            var section = findChild(second, "expandableSection")
            verify(section)
            tryCompare(section, "progress", 1, 5000)
            verify(placement.settle(d.contentItem, 10000))
            compare(cutOff(d), [])
        }

        function test_packageManager_data() { return sizes_data() }
        function test_packageManager(data) {
            var d = show(packagesComponent, {}, data)
            var send = findChild(d, "packageSend")
            verify(send.visible)
            compare(cutOff(d), [])
        }

        function test_menu_data() { return sizes_data() }
        function test_menu(data) {
            var d = show(menuComponent, {buildingId: home}, data)
            compare(cutOff(d), [])
        }
    }
}
