import QtQuick
import QtTest
import Quorvel

// The catalogue tabs against the cloud emulator, under real wheel and mouse
// events: the home tab shows 12, 12 and 7 new songs in windows 700, 1000 and
// 1400 wide and the fallback picture for a missing cover; the songs tab asks
// for page 2 when the wheel reaches the end, and nothing more after an empty
// page; two quick clicks on Follow send one call.
Item {
    id: scene
    width: 1000
    height: 420

    Component { id: homeTab; ServerHomeTab { autoPlay: false } }
    Component { id: musicsTab; ServerMusicsTab { autoPlay: false } }
    Component {
        id: followPair
        Item {
            property alias follow: follow
            property alias button: button
            width: 300
            height: 100
            CatalogueFollow { id: follow; kind: CatalogueFollow.ArtistKind; recordId: 3 }
            MusicFollowingButtonWidget {
                id: button
                objectName: "followButton"
                busy: follow.busy
                following: follow.following
                enabled: !follow.guest
                onPressed: follow.toggle()
            }
        }
    }

    readonly property string songsPath: "/api/musicManager/songs/getSongs"
    readonly property string artistsFollowPath: "/api/musicManager/artists/artistFollowChanged"

    TestCase {
        name: "CatalogueTabs"
        when: windowShown

        function initTestCase() {
            Loc.setLanguage("en")
            verify(catalogueFixture.startCloud(), "the cloud emulator did not start")
        }
        function cleanupTestCase() {
            catalogueFixture.stopCloud()
        }

        function visibleCards(flow, prefix) {
            var n = 0
            for (var i = 0; i < flow.children.length; ++i) {
                var c = flow.children[i]
                if (c.visible && String(c.objectName).indexOf(prefix) === 0)
                    ++n
            }
            return n
        }

        function test_newSongsByWidth_data() {
            return [{tag: "700", width: 700, count: 12},
                    {tag: "1000", width: 1000, count: 12},
                    {tag: "1400", width: 1400, count: 7}]
        }
        function test_newSongsByWidth(data) {
            var tab = createTemporaryObject(homeTab, scene, {width: scene.width, height: scene.height,
                                                             windowWidth: data.width})
            tryVerify(function() { return tab.newSongs.count > 0 && !tab.newSongs.loading }, 10000)
            compare(tab.newSongCount, data.count)
            var flow = findChild(tab, "homeNewSongs")
            verify(placement.settle(flow, 10000))
            // 18 new songs arrived; the width allows fewer.
            verify(tab.newSongs.count > data.count)
            compare(visibleCards(flow, "homeSong_"), data.count)
        }

        // Every third artist's cover is missing on the file host.
        function test_missingCoverFallsBack() {
            var tab = createTemporaryObject(homeTab, scene, {width: scene.width, height: scene.height})
            tryVerify(function() { return tab.artists.count >= 3 }, 10000)
            var missingKey = ""
            var presentKey = ""
            for (var i = 0; i < tab.artists.count; ++i) {
                var cover = tab.artists.value(i, "cover")
                if (cover.indexOf("-missing.png") >= 0 && missingKey === "")
                    missingKey = tab.artists.keyAt(i)
                else if (cover.indexOf("-missing.png") < 0 && presentKey === "")
                    presentKey = tab.artists.keyAt(i)
            }
            verify(missingKey !== "" && presentKey !== "")
            var missing = findChild(tab, "homeArtist_" + missingKey)
            var present = findChild(tab, "homeArtist_" + presentKey)
            tryVerify(function() { return findChild(present, "coverShown").visible }, 10000, "the cover loads")
            verify(!findChild(present, "coverFallback").visible)
            tryVerify(function() { return findChild(missing, "coverFallback").visible }, 10000)
            wait(300)
            verify(findChild(missing, "coverFallback").visible)
            verify(!findChild(missing, "coverShown").visible)
        }

        function wheelToEnd(scroll) {
            for (var i = 0; i < 60 && !scroll.atYEnd; ++i) {
                mouseWheel(scroll, scroll.width / 2, scroll.height / 2, 0, -240)
                wait(20)
            }
            verify(scroll.atYEnd, "the wheel reached the end")
        }

        function test_songsPageAtTheEnd() {
            var tab = createTemporaryObject(musicsTab, scene, {width: scene.width, height: scene.height,
                                                               windowWidth: 700})
            tryVerify(function() { return tab.songs.count > 0 && !tab.songs.loading }, 10000)
            var scroll = tab.scroll
            verify(placement.settle(scroll, 10000))
            verify(scroll.contentHeight > scroll.height)
            compare(tab.songs.nextPage, 2)
            var before = catalogueFixture.requests(scene.songsPath)
            wheelToEnd(scroll)
            // Page 2 of the new music: empty, so the list has ended.
            tryVerify(function() { return tab.songs.finished }, 10000)
            compare(catalogueFixture.requests(scene.songsPath), before + 1)
            verify(catalogueFixture.lastQuery(scene.songsPath).indexOf("only_new_musics=1&page=2&") >= 0)
            // Up and down again: nothing more is asked.
            mouseWheel(scroll, scroll.width / 2, scroll.height / 2, 0, 480)
            wait(50)
            wheelToEnd(scroll)
            wait(300)
            compare(catalogueFixture.requests(scene.songsPath), before + 1)
        }

        function test_twoClicksOneFollow() {
            var pair = createTemporaryObject(followPair, scene)
            var button = pair.button
            verify(placement.settle(button, 10000))
            var before = catalogueFixture.requests(scene.artistsFollowPath)
            mouseClick(button, button.width / 2, button.height - 5)
            verify(pair.follow.busy)
            compare(findChild(button, "followBusy").visible, true)
            mouseClick(button, button.width / 2, button.height - 5)
            tryVerify(function() { return !pair.follow.busy }, 10000)
            verify(pair.follow.following)
            wait(200)
            compare(catalogueFixture.requests(scene.artistsFollowPath), before + 1)
            compare(findChild(button, "followText").text, "Following")
        }
    }
}
