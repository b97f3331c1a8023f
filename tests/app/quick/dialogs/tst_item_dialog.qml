import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The item dialog frame: its size and layout rules with and without pages,
// the page indicator, the page-change report, and the rename through the
// cloud (the name changes only after the server said "ok").
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    Component {
        id: twoPages
        ItemDialog {
            id: dlg
            property var changes: []
            content: Rectangle { objectName: "mainControl"; color: "red" }
            pages: [
                ItemDialogPage {
                    title: "First"
                    ItemDialogButton { objectName: "firstButton"; text: "Go"; action: function() { dlg.changes.push("pressed") } }
                    ItemDialogButton { objectName: "idleButton"; text: "Idle" }
                },
                ItemDialogPage { title: "Second" }
            ]
            onPageChanged: function(index) { changes.push(index) }
        }
    }
    Component {
        id: onePage
        ItemDialog {
            content: Rectangle { color: "blue" }
            pages: [ ItemDialogPage { title: "Only" } ]
        }
    }
    // A page of eight rows on its own, in whatever room the test gives it.
    ItemDialogPage {
        id: longPage
        x: 600
        y: 20
        width: 300
        height: 900
        title: "Rows"
        Repeater {
            model: 8
            ItemDialogButton { width: 280; text: "Row " + index }
        }
    }
    Component {
        id: noPages
        ItemDialog {
            content: Rectangle { objectName: "mainControl"; color: "green" }
        }
    }

    Component { id: itemDialog; ItemDialog {} }

    TestCase {
        name: "ItemDialog"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            scene.width = 1000
            scene.height = 700
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            dialogsFixture.stopCloud()
        }

        function make(component) {
            var d = createTemporaryObject(component, scene, {item: dialogsFixture.light(12)})
            verify(d)
            d.open()
            tryCompare(d, "opened", true)
            return d
        }

        function test_sizesAndLayout() {
            var d = make(noPages)
            compare(d.width, 400)
            compare(d.height, 630)
            compare(d.title, "Hall light")
            verify(!findChild(d.contentItem, "itemDialogPager").visible)
            d.close()

            d = make(twoPages)
            compare(d.width, 900)
            var content = findChild(d.contentItem, "itemDialogContent")
            var pager = findChild(d.contentItem, "itemDialogPager")
            // Wider than tall: side by side, 4 : 6.
            var cx = content.mapToItem(null, 0, 0), px = pager.mapToItem(null, 0, 0)
            compare(Math.round(cx.y), Math.round(px.y))
            fuzzyCompare(content.width / (content.width + pager.width), 0.4, 0.02)
            verify(findChild(d.contentItem, "itemDialogIndicator").visible)
            compare(findChild(d.contentItem, "itemDialogIndicator").count, 2)
        }

        function test_stackedAndFullScreenOnNarrowWindows() {
            scene.width = 599
            scene.height = 800
            var d = make(twoPages)
            tryCompare(d, "width", 599)
            compare(d.height, 800)
            var content = findChild(d.contentItem, "itemDialogContent")
            var pager = findChild(d.contentItem, "itemDialogPager")
            verify(pager.mapToItem(null, 0, 0).y > content.mapToItem(null, 0, 0).y)
            d.close()
            scene.width = 600
            d = make(twoPages)
            tryCompare(d, "width", 540)
        }

        function test_onePageHasNoIndicator() {
            var d = make(onePage)
            verify(!findChild(d.contentItem, "itemDialogIndicator").visible)
        }

        function test_pagesAndButtons() {
            var d = make(twoPages)
            var idle = findChild(d.contentItem, "idleButton")
            verify(!idle.enabled)
            mouseClick(findChild(d.contentItem, "firstButton"))
            compare(d.changes, ["pressed"])
            var swipe = findChild(d.contentItem, "itemDialogSwipe")
            mouseDrag(swipe, swipe.width * 0.8, swipe.height / 2, -swipe.width * 0.6, 0)
            tryCompare(swipe, "currentIndex", 1)
            compare(d.changes[1], 1)
        }

        function test_aClickOnADotGoesToItsPage_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }
        function test_aClickOnADotGoesToItsPage(data) {
            Loc.setLanguage(data.language)
            var d = make(twoPages)
            var swipe = findChild(d.contentItem, "itemDialogSwipe")
            var dots = findChild(d.contentItem, "itemDialogIndicator")
            tryCompare(swipe, "currentIndex", 0)
            var second = dots.contentItem.children[1]
            mouseClick(second)
            tryCompare(swipe, "currentIndex", 1)
            tryVerify(function() { return !swipe.moving })
            compare(d.changes, [1])
            compare(dots.currentIndex, 1)
            mouseClick(dots.contentItem.children[0])
            tryCompare(swipe, "currentIndex", 0)
            compare(d.changes, [1, 0])
            // A swipe still moves the dots.
            var onwards = Loc.isRtl ? 1 : -1
            mouseDrag(swipe, swipe.width * (Loc.isRtl ? 0.2 : 0.8), swipe.height / 2, onwards * swipe.width * 0.6, 0)
            tryCompare(dots, "currentIndex", 1)
        }

        // A page longer than its room shows its scroll bar all the time, in
        // the margin at the reading direction's end; one that fits shows none.
        function test_longPageShowsItsScrollBar_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}]
        }
        function test_longPageShowsItsScrollBar(data) {
            Loc.setLanguage(data.language)
            var list = findChild(longPage, "itemDialogPageList")
            var bar = findChild(longPage, "itemDialogPageScrollBar")
            longPage.height = 900
            tryVerify(function() { return list.contentHeight > 0 && list.contentHeight < list.height })
            verify(!bar.visible)
            longPage.height = 250
            tryVerify(function() { return bar.visible })
            compare(bar.policy, ScrollBar.AlwaysOn)
            verify(bar.size < 1)
            // Beside the list, not over its rows.
            var barX = bar.mapToItem(longPage, 0, 0).x
            var listX = list.mapToItem(longPage, 0, 0).x
            if (Loc.isRtl)
                verify(barX + bar.width <= listX)
            else
                verify(barX >= listX + list.width)
            // It scrolls the page.
            mouseDrag(bar, bar.width / 2, 5, 0, bar.height)
            verify(list.contentY > 0)
        }

        function test_renameOnlyOnOk() {
            verify(dialogsFixture.startCloud())
            var item = dialogsFixture.cloudItem(1, 101)
            verify(item)
            var d = DialogHost.show(itemDialog, anchorItem, {item: item})
            tryCompare(d, "opened", true)
            var oldName = item.name
            compare(d.title, oldName)

            // Closing the rename dialog asks nothing.
            mouseClick(findChild(d.contentItem, "renameButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var rename = DialogHost.openDialogs[1]
            tryCompare(rename, "opened", true)
            compare(rename.title, Loc.s.enterItemName)
            compare(findChild(rename.contentItem, "renameField").text, oldName)
            mouseClick(findChild(rename.contentItem, "dialogCloseButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(dialogsFixture.cloudRequests("/api/building/items/update"), 0)

            // The server refuses: the name stays.
            verify(dialogsFixture.overrideCloud("/api/building/items/update", 200, '{"msg":"no"}'))
            mouseClick(findChild(d.contentItem, "renameButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            rename = DialogHost.openDialogs[1]
            tryCompare(rename, "opened", true)
            var field = findChild(rename.contentItem, "renameField")
            tryCompare(field, "activeFocus", true)
            field.selectAll()
            keyClick("X")
            var refused = false
            item.renameFinished.connect(function(ok) { refused = !ok })
            mouseClick(rename.leftBar[0])
            tryVerify(function() { return refused }, 10000)
            compare(item.name, oldName)
            compare(d.title, oldName)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })

            // "ok": the name and the title change.
            mouseClick(findChild(d.contentItem, "renameButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            rename = DialogHost.openDialogs[1]
            tryCompare(rename, "opened", true)
            field = findChild(rename.contentItem, "renameField")
            tryCompare(field, "activeFocus", true)
            field.selectAll()
            keyClick("N"); keyClick("e"); keyClick("w")
            compare(item.name, oldName)
            mouseClick(rename.leftBar[0])
            tryCompare(item, "name", "New", 10000)
            compare(d.title, "New")
            compare(dialogsFixture.cloudRequests("/api/building/items/update"), 2)
        }
    }
}
