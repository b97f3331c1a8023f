import QtQuick
import QtTest
import Quorvel

// The playlists tab's carousel of special playlists and the search tab's
// result cards against the cloud emulator, under real events. The carousel
// asks for the special playlists only, keeps "Add" off while it loads, moves
// page by page under a drag and a sideways wheel, lets an upright wheel
// scroll the tab, and opens the playlist of the card tapped. Search results
// are small cards for songs, pills for artists and albums and wide cards for
// playlists; a tap opens the record's dialog. In Persian, English and Arabic.
Item {
    id: root
    width: 900
    height: 650
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: playlistsTab
        ServerPlaylistsTab {
            anchors.fill: parent
            buildingId: 1
            itemId: 112
            autoPlay: false
        }
    }
    Component {
        id: searchTab
        MusicSearchTab {
            anchors.fill: parent
            buildingId: 1
            itemId: 112
        }
    }

    TestCase {
        name: "CatalogueCards"
        when: windowShown

        readonly property string lists: "/api/musicManager/playlists/getPlaylists"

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

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        // The card of the carousel's current page.
        function currentCard(pages) {
            var key = pages.model.keyAt(pages.currentIndex)
            return findChild(pages, "carouselCard_" + key)
        }

        function test_specialPlaylists_data() { return languages() }
        function test_specialPlaylists(data) {
            Loc.setLanguage(data.language)
            var before = catalogueSearchFixture.queries(lists).length
            var tab = createTemporaryObject(playlistsTab, root)
            verify(tab)
            modelTester.watch(tab.specialPlaylists)
            // Both loads under way: "Add" waits for them.
            verify(tab.specialPlaylists.loading)
            compare(findChild(tab, "playlistsAdd").enabled, false)
            tryVerify(function() { return !tab.busy }, 10000)
            compare(findChild(tab, "playlistsAdd").enabled, true)
            var sent = catalogueSearchFixture.queries(lists).slice(before)
            compare(sent.length, 2)
            verify(sent.indexOf("type=top&only_specials=1&with_favorites=0&page=1&limitation=24") >= 0, sent)
            verify(sent.indexOf("type=top&only_specials=0&with_favorites=1&page=1&limitation=24") >= 0, sent)
            // The emulator's catalogue has three special playlists.
            compare(tab.specialPlaylists.count, 3)

            var carousel = findChild(tab, "playlistsCarousel")
            var pages = findChild(carousel, "carouselPages")
            verify(placement.settle(carousel, 10000))
            compare(findChild(carousel, "carouselPlaceholder").visible, false)
            compare(pages.currentIndex, 0)
            // The page is 350 wide and centred.
            var card = currentCard(pages)
            compare(card.width, MusicCardSizes.carouselPage)
            var at = card.mapToItem(carousel, 0, 0)
            fuzzyCompare(at.x, (carousel.width - card.width) / 2, 1)

            // A drag against the reading direction shows the next page.
            var sign = Loc.isRtl ? 1 : -1
            mouseDrag(pages, pages.width / 2, pages.height / 2, sign * 200, 0)
            tryCompare(pages, "currentIndex", 1, 5000)
            tryVerify(function() { return !pages.moving }, 5000)
            // A sideways wheel turn moves on too.
            mouseWheel(pages, pages.width / 2, pages.height / 2, sign * 120, 0)
            tryCompare(pages, "currentIndex", 2, 5000)
            tryVerify(function() { return !pages.moving }, 5000)

            // An upright wheel over the carousel scrolls the tab, not the pages.
            var scroll = tab.scroll
            verify(placement.settle(scroll, 10000))
            verify(scroll.contentHeight > scroll.height)
            compare(scroll.contentY, 0)
            mouseWheel(pages, pages.width / 2, pages.height / 2, 0, -120)
            tryVerify(function() { return scroll.contentY > 0 }, 5000)
            compare(pages.currentIndex, 2)
            mouseWheel(pages, pages.width / 2, pages.height / 2, 0, 480)
            tryCompare(scroll, "contentY", 0, 5000)

            // A tap opens the playlist of the card tapped.
            card = currentCard(pages)
            var wanted = card.recordId
            mouseClick(card)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var dialog = DialogHost.openDialogs[0]
            compare(dialog.objectName, "musicPlaylistDialog")
            compare(Number(dialog.record.id), wanted)
            compare(modelTester.resets(tab.specialPlaylists), 0)
        }

        // Every kind of result in its own card; a tap opens the record.
        function test_resultCards_data() {
            var rows = []
            var kinds = [{kind: 0, text: "Song", face: "firstCardArea", dialog: ""},
                         {kind: 1, text: "a", face: "thirdCardFace", dialog: "musicArtistDialog"},
                         {kind: 2, text: "Album", face: "thirdCardFace", dialog: "musicAlbumDialog"},
                         {kind: 3, text: "Playlist", face: "secondCardFace", dialog: "musicPlaylistDialog"}]
            var langs = languages()
            for (var i = 0; i < kinds.length; ++i)
                for (var j = 0; j < langs.length; ++j) {
                    var row = Object.assign({}, kinds[i], langs[j])
                    row.tag = kinds[i].face + "-" + kinds[i].kind + "-" + langs[j].language
                    rows.push(row)
                }
            return rows
        }
        function test_resultCards(data) {
            Loc.setLanguage(data.language)
            var tab = createTemporaryObject(searchTab, root)
            verify(tab)
            verify(placement.settle(tab, 10000))
            tab.search(data.text)
            tryCompare(tab.searcher, "searched", true, 10000)
            if (data.kind !== 0) {
                var kinds = findChild(tab, "musicSearchKinds")
                verify(placement.settle(kinds, 10000))
                mouseClick(findChild(kinds, "musicSearchKind" + data.kind))
                tryCompare(tab.searcher, "kind", data.kind)
                tryCompare(tab.searcher, "searched", true, 10000)
            }
            verify(tab.searcher.results.count > 0)
            var results = findChild(tab, "musicSearchResults")
            verify(placement.settle(results, 10000))
            var key = tab.searcher.results.keyAt(0)
            var card = findChild(results, "musicSearchCard_" + key)
            verify(card, "the first result's card")
            verify(findChild(card, data.face), data.face)
            compare(card.title, tab.searcher.results.value(0, "title"))
            // The cards wrap in rows inside the column.
            var cards = findChild(results, "musicSearchCards")
            verify(card.x + card.width <= cards.width + 1)
            if (data.dialog === "") {
                // A song: a long press offers the user's playlists.
                mousePress(card)
                tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
                mouseRelease(card)
                compare(DialogHost.openDialogs[0].objectName, "musicSongPlaylistsDialog")
                return
            }
            mouseClick(card)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var dialog = DialogHost.openDialogs[0]
            compare(dialog.objectName, data.dialog)
            compare(Number(dialog.record.id), card.recordId)
        }
    }
}
