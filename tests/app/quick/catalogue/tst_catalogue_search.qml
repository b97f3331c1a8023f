import QtQuick
import QtTest
import Quorvel

// The search tab against the cloud emulator with real events: a text typed
// and Enter searches it (page 1), the wheel scrolled to the end of the
// results asks for page 2, and after the empty page 3 scrolling asks
// nothing more; another kind empties the list and searches the same text
// there. Then the playlists tab: the owner's buttons and a deletion
// cancelled, which sends nothing. In Persian, English and Arabic.
Item {
    id: root
    width: 900
    height: 650
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: searchTab
        MusicSearchTab {
            anchors.fill: parent
            buildingId: 1
            itemId: 112
        }
    }
    Component {
        id: playlistsTab
        ServerPlaylistsTab {
            anchors.fill: parent
            buildingId: 1
            itemId: 112
        }
    }

    TestCase {
        name: "CatalogueSearch"
        when: windowShown

        readonly property string songs: "/api/musicManager/songs/getSongs"
        readonly property string albums: "/api/musicManager/albums/getAlbums"
        readonly property string lists: "/api/musicManager/playlists/getPlaylists"
        readonly property string deletion: "/api/musicManager/playlists/deletePlaylist"
        readonly property string create: "/api/musicManager/playlists/createPlaylist"

        function initTestCase() {
            verify(catalogueSearchFixture.start(), "the cloud emulator and sign-in")
        }
        function cleanupTestCase() {
            catalogueSearchFixture.stop()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        // Wheel turns over the grid until it shows its end.
        function scrollToEnd(grid) {
            for (var i = 0; i < 80 && !grid.atYEnd; ++i) {
                mouseWheel(grid, grid.width / 2, grid.height / 2, 0, -240)
                wait(20)
            }
            tryVerify(function() { return grid.atYEnd }, 5000)
        }

        function test_typeAndScroll_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_typeAndScroll(data) {
            Loc.setLanguage(data.language)
            var tab = createTemporaryObject(searchTab, root)
            verify(tab)
            modelTester.watch(tab.searcher.results)
            var field = findChild(tab, "musicSearchField")
            verify(placement.settle(tab, 10000))
            mouseClick(field)
            tryCompare(field, "activeFocus", true)
            keyClick("S"); keyClick("o"); keyClick("n"); keyClick("g")
            compare(tab.searcher.text, "Song")
            var asked = catalogueSearchFixture.requests(songs)
            keyClick(Qt.Key_Return)
            tryCompare(tab.searcher, "searched", true, 10000)
            compare(tab.searcher.searching, false)
            compare(tab.searcher.results.count, 24)
            compare(catalogueSearchFixture.requests(songs), asked + 1)
            compare(catalogueSearchFixture.lastQuery(songs),
                    "type=newest&only_specials=0&only_favorites=0&only_new_musics=0&page=1&limitation=24&name=Song")

            var grid = findChild(tab, "musicSearchResults")
            verify(placement.settle(grid, 10000))
            var before = catalogueSearchFixture.queries(songs).length
            scrollToEnd(grid)
            tryCompare(tab.searcher.results, "count", 48, 10000)
            tryCompare(tab.searcher, "loadingMore", false, 10000)
            verify(placement.settle(grid, 10000))
            scrollToEnd(grid)
            tryCompare(tab.searcher, "finished", true, 10000)
            // Page 2, then page 3, which was empty: one request each.
            var sent = catalogueSearchFixture.queries(songs).slice(before)
            compare(sent.length, 2)
            verify(sent[0].indexOf("&page=2&") >= 0, sent[0])
            verify(sent[1].indexOf("&page=3&") >= 0, sent[1])
            asked = catalogueSearchFixture.requests(songs)
            mouseWheel(grid, grid.width / 2, grid.height / 2, 0, 240)
            scrollToEnd(grid)
            wait(100)
            compare(catalogueSearchFixture.requests(songs), asked)
            compare(modelTester.resets(tab.searcher.results), 0)

            // Albums: the same text searched there, every list emptied.
            var albumsAsked = catalogueSearchFixture.requests(albums)
            var kinds = findChild(tab, "musicSearchKinds")
            verify(kinds.visible)
            mouseClick(findChild(kinds, "musicSearchKind2"))
            compare(tab.searcher.count(0), 0)
            tryCompare(tab.searcher, "searched", true, 10000)
            compare(tab.searcher.kind, 2)
            compare(tab.searcher.count(0), 0)
            compare(catalogueSearchFixture.requests(albums), albumsAsked + 1)
            compare(catalogueSearchFixture.lastQuery(albums), "type=top&page=1&limitation=24&name=Song")
        }

        // Another user's list and the catalogue's have no buttons; the
        // user's own has both, and a deletion cancelled sends nothing.
        function test_ownButtonsAndCancelledDeletion() {
            var tab = createTemporaryObject(playlistsTab, root)
            verify(tab)
            tryCompare(tab, "busy", false, 10000)
            verify(tab.playlists.lists.count > 0)
            var grid = findChild(tab, "playlistsScroll")
            verify(placement.settle(grid, 10000))
            var first = findChild(grid, "playlistCard_" + tab.playlists.lists.keyAt(0))
            verify(first)
            compare(findChild(first, "playlistEdit"), null)
            compare(findChild(first, "playlistDelete"), null)

            // A list of the user's own, made through the editor.
            mouseClick(findChild(tab, "playlistsAdd"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var dialog = DialogHost.openDialogs[0]
            var name = findChild(dialog.contentItem, "playlistName")
            verify(placement.settle(dialog.contentItem, 10000))
            tryCompare(dialog, "opened", true)
            mouseClick(name)
            tryCompare(name, "activeFocus", true)
            keyClick("M"); keyClick("i"); keyClick("x")
            compare(dialog.editor.name, "Mix")
            mouseClick(findChild(dialog.contentItem, "playlistSave"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 }, 10000)
            compare(catalogueSearchFixture.lastQuery(create), "name=Mix&public=0")

            mouseClick(findChild(tab, "playlistsOrder1"))
            tryCompare(tab.playlists, "mine", true)
            tryCompare(tab.playlists, "busy", false, 10000)
            compare(catalogueSearchFixture.lastQuery(lists), "type=mine&only_specials=0&with_favorites=1&page=1&limitation=24")
            compare(tab.playlists.lists.count, 1)
            verify(placement.settle(grid, 10000))
            var own = findChild(grid, "playlistCard_" + tab.playlists.lists.keyAt(0))
            var remove = findChild(own, "playlistDelete")
            compare(findChild(own, "playlistEdit").visible, true)
            compare(remove.visible, true)
            var deletions = catalogueSearchFixture.requests(deletion)
            mouseClick(remove)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var question = DialogHost.openDialogs[0]
            verify(placement.settle(question.contentItem, 10000))
            mouseClick(findChild(question.contentItem, "confirmationCancel"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            wait(100)
            compare(catalogueSearchFixture.requests(deletion), deletions)
            compare(tab.playlists.lists.count, 1)
        }
    }
}
