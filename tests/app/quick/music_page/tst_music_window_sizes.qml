import QtQuick
import QtTest
import Quorvel

// The music page in a portrait window of 800 x 1280 and a small one of
// 1024 x 600, with a song playing, in English and in Persian: the app bar
// floating over the top, the play bar and the tab bar over the bottom stay
// whole inside the window and off each other; each bar's buttons stay inside
// their bar and apart; no text runs past its box (a long song name and the
// zone's name are elided).
Item {
    id: scene
    width: 800
    height: 1280

    Component { id: pageMaker; MusicPlayerPage {} }

    TestCase {
        name: "MusicWindowSizes"
        when: windowShown

        function init() {
            verify(musicPageFixture.startBoard(), musicPageFixture.boardError())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            musicPageFixture.tearDown()
            Loc.setLanguage("en")
            scene.width = 800
            scene.height = 1280
        }

        function box(item) {
            var p = item.mapToItem(scene, 0, 0)
            return {x: p.x, y: p.y, w: item.width, h: item.height}
        }
        function describe(item) {
            var b = box(item)
            return (item.objectName || String(item)) + " at " + b.x + "," + b.y + " " + b.w + "x" + b.h
        }
        function shown(item) { return item.visible && item.width > 0 && item.height > 0 }
        function inside(inner, outer) {
            var a = box(inner)
            var b = box(outer)
            verify(a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.x + a.w <= b.x + b.w + 0.5 && a.y + a.h <= b.y + b.h + 0.5,
                   describe(inner) + " not inside " + describe(outer))
        }
        function apart(one, other) {
            var a = box(one)
            var b = box(other)
            verify(a.x + a.w <= b.x + 0.5 || b.x + b.w <= a.x + 0.5 || a.y + a.h <= b.y + 0.5 || b.y + b.h <= a.y + 0.5,
                   describe(one) + " over " + describe(other))
        }
        function allApart(items) {
            for (var i = 0; i < items.length; ++i)
                for (var j = i + 1; j < items.length; ++j)
                    apart(items[i], items[j])
        }
        // The buttons shown under an item (a button's insides are its own,
        // and so are the board link's).
        function buttons(item, into) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (!shown(child))
                    continue
                if ((child.pressed !== undefined && child.clicked !== undefined)
                        || child.objectName === "musicBoardLink")
                    into.push(child)
                else
                    buttons(child, into)
            }
            return into
        }
        function texts(item, into) {
            if (!item.visible)
                return into
            if (item.text !== undefined && item.contentWidth !== undefined && item.font !== undefined
                    && String(item.text).length > 0)
                into.push(item)
            for (var i = 0; i < item.children.length; ++i)
                texts(item.children[i], into)
            return into
        }
        function textsFit(item) {
            var words = texts(item, [])
            for (var t = 0; t < words.length; ++t) {
                var w = words[t]
                if (w.elide !== undefined && w.elide !== Text.ElideNone)
                    verify(w.width > 0, "\"" + w.text + "\" elided to nothing")
                else if (w.wrapMode === undefined || w.wrapMode === Text.NoWrap)
                    verify(w.contentWidth <= w.width + 1, "\"" + w.text + "\" " + w.contentWidth + " in " + w.width)
                inside(w, item)
            }
        }

        function test_barsAtSize_data() {
            return [
                {tag: "portrait en", language: "en", width: 800, height: 1280},
                {tag: "portrait fa", language: "fa", width: 800, height: 1280},
                {tag: "small en", language: "en", width: 1024, height: 600},
                {tag: "small fa", language: "fa", width: 1024, height: 600},
            ]
        }
        function test_barsAtSize(data) {
            Loc.setLanguage(data.language)
            scene.width = data.width
            scene.height = data.height
            var p = createTemporaryObject(pageMaker, scene, {buildingId: musicPageFixture.buildingId(),
                                                             width: data.width, height: data.height})
            verify(p)
            var playBar = findChild(p, "musicPlayBar")
            // The board's own reports carry no song and may come in while the
            // page opens (later when sanitized): the name is set again until
            // the bar stands.
            function withSong() {
                verify(musicPageFixture.setSongName(61, "A very long song name that no play bar of any width shows whole"))
                return shown(playBar)
            }
            tryVerify(withSong)
            verify(placement.settle(p, 10000), "still placing the page")
            tryVerify(withSong)

            var appBar = findChild(p, "musicAppBar")
            var tabs = findChild(p, "musicTabBar")
            verify(shown(appBar) && shown(tabs))
            for (var bar of [appBar, playBar, tabs])
                inside(bar, scene)
            allApart([appBar, playBar, tabs])

            // The app bar: back, the zone's name, the storage, the board's
            // link and the commands (as buttons at both sizes).
            verify(p.wide)
            var top = buttons(appBar, [])
            verify(shown(findChild(appBar, "musicBoardLink")))
            verify(top.length >= 4 + p.music.commands.length, top.length + " buttons on the app bar")
            for (var i = 0; i < top.length; ++i)
                inside(top[i], appBar)
            allApart(top)
            textsFit(appBar)

            // The play bar: the song's face and its transport.
            var card = findChild(playBar, "musicPlayBarCard")
            var under = buttons(card, [])
            verify(under.length >= 1)
            for (var j = 0; j < under.length; ++j)
                inside(under[j], card)
            allApart(under)
            textsFit(card)
            var name = findChild(playBar, "musicPlayBarName")
            verify(name.truncated, "the long name shown whole in " + name.width)

            // The tab bar: every tab inside it, side by side.
            var tabButtons = []
            for (var n = 0; n < p.music.tabIcons.length; ++n) {
                var tab = findChild(tabs, "musicTab_" + n)
                verify(tab && shown(tab), "tab " + n)
                inside(tab, tabs)
                tabButtons.push(tab)
            }
            allApart(tabButtons)
        }
    }
}
