import QtQuick
import QtTest
import Quorvel

// The music page of the demo home against the cloud and board emulators,
// under real presses: no control of the page lies under its header and "See
// all" is never under the tab bar, at 1024x600 and 800x1280; following in an
// artist or playlist dialog reaches the card it came from; a tab whose first
// page failed asks again after its pause (time held by the test); a
// catalogue song tapped in a playlist dialog plays on the board, the
// dialog's play bar shows it and now playing names its artist.
Item {
    id: scene
    width: 1024
    height: 600

    Component { id: pageMaker; MusicPlayerPage {} }

    TestCase {
        name: "MusicCloudHome"
        when: windowShown

        readonly property int retryDelay: 2000

        function init() {
            Loc.setLanguage("en")
            verify(musicCloudHome.start(), musicCloudHome.error())
            tryVerify(function() { return musicCloudHome.boardsReady() }, 20000, musicCloudHome.boardLog())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            musicCloudHome.stop()
            scene.width = 1024
            scene.height = 600
        }
        function child(parent, name) {
            var c = null
            tryVerify(function() { c = findChild(parent, name); return c !== null && c.visible }, 10000, name)
            return c
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            verify(placement.settle(d.contentItem, 10000), "still placing " + objectName)
            return d
        }
        function makePage(w, h) {
            scene.width = w
            scene.height = h
            tryCompare(scene.Window.window, "width", w)
            tryCompare(scene.Window.window, "height", h)
            var p = createTemporaryObject(pageMaker, scene, {buildingId: musicCloudHome.buildingId(),
                                                             itemId: musicCloudHome.itemId(), width: w, height: h})
            verify(p)
            verify(placement.settle(p, 10000), "still placing the page")
            return p
        }
        function showTab(p, index) {
            mouseClick(child(p, "musicTab_" + index))
            tryCompare(p.music, "currentTab", index)
            verify(placement.settle(p, 10000), "still placing tab " + index)
        }
        // The first card of a list whose record has an id (the favourites
        // entry, id 0, has nothing to follow).
        function firstCard(list, prefix) {
            var card = null
            tryVerify(function() {
                for (var i = 0; i < list.children.length; ++i) {
                    var c = list.children[i]
                    if (c.objectName.indexOf(prefix) === 0 && c.recordId > 0 && c.visible) {
                        card = c
                        return true
                    }
                }
                return false
            }, 15000, prefix)
            return card
        }
        // The part of an item the window shows, in the page's coordinates:
        // what clipping parents leave of it (empty when nothing).
        function shownRect(item, page) {
            var r = item.mapToItem(page, 0, 0, item.width, item.height)
            var rect = {x: r.x, y: r.y, right: r.x + r.width, bottom: r.y + r.height}
            for (var a = item.parent; a && a !== page; a = a.parent) {
                if (!a.clip)
                    continue
                var c = a.mapToItem(page, 0, 0, a.width, a.height)
                rect.x = Math.max(rect.x, c.x)
                rect.y = Math.max(rect.y, c.y)
                rect.right = Math.min(rect.right, c.x + c.width)
                rect.bottom = Math.min(rect.bottom, c.y + c.height)
            }
            return rect
        }
        function empty(rect) { return rect.right <= rect.x || rect.bottom <= rect.y }
        function overlaps(a, b) {
            return !empty(a) && !empty(b) && a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom
        }
        // Every control shown in the storage's view: whatever takes a press
        // or text.
        function controls(item, out) {
            if (!item.visible || item.opacity === 0)
                return out
            if (item.width > 0 && item.height > 0
                    && (typeof item.clicked === "function" || item.cursorPosition !== undefined))
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                controls(item.children[i], out)
            return out
        }
        function checkClearOfHeader(p, where) {
            verify(placement.settle(p, 10000), "still placing " + where)
            var header = shownRect(child(p, "musicAppBar"), p)
            var found = controls(child(p, "musicBody"), [])
            verify(found.length > 0, where)
            for (var i = 0; i < found.length; ++i) {
                var r = shownRect(found[i], p)
                verify(!overlaps(r, header), where + ": " + (found[i].objectName || found[i].toString())
                                             + " at " + JSON.stringify(r) + " under the header")
            }
        }

        function test_controlsClearOfTheBars_data() {
            return [
                {tag: "1024x600", w: 1024, h: 600},
                {tag: "800x1280", w: 800, h: 1280},
            ]
        }
        function test_controlsClearOfTheBars(data) {
            var p = makePage(data.w, data.h)
            var home = child(p, "serverHomeTab")
            tryVerify(function() { return home.artists.count > 0 && home.playlists.count > 0
                                          && home.newSongs.count > 0 }, 15000)
            for (var tab = 0; tab < 5; ++tab) {
                showTab(p, tab)
                if (tab === 3)
                    tryVerify(function() { return child(p, "serverPlaylistsTab").playlists.lists.count > 0 }, 15000)
                checkClearOfHeader(p, "tab " + tab)
            }

            // Each "See all" can be brought clear of the bars, and a press
            // there lands on it.
            var sections = [{header: "homeNewSongsHeader", tab: 1}, {header: "homePlaylistsHeader", tab: 3},
                             {header: "homeArtistsHeader", tab: 2}]
            for (var i = 0; i < sections.length; ++i) {
                showTab(p, 0)
                var scroll = child(p, "serverHomeScroll")
                var seeAll = child(child(p, sections[i].header), "sectionAction")
                var at = seeAll.mapToItem(scroll.contentItem, 0, 0).y
                var last = scroll.contentHeight + scroll.bottomMargin - scroll.height
                scroll.contentY = Math.max(0, Math.min(last, at - p.coveredTop - Metrics.gap))
                verify(placement.settle(p, 10000))
                var r = shownRect(seeAll, p)
                verify(!overlaps(r, shownRect(child(p, "musicTabBar"), p)), sections[i].header + " under the tab bar")
                verify(!overlaps(r, shownRect(child(p, "musicAppBar"), p)), sections[i].header + " under the header")
                compare(r.bottom - r.y, seeAll.height, sections[i].header + " cut")
                mouseClick(seeAll)
                tryCompare(p.music, "currentTab", sections[i].tab)
            }
            // At the end of the scroll the last cards stand above the tab bar.
            showTab(p, 0)
            var homeScroll = child(p, "serverHomeScroll")
            homeScroll.contentY = homeScroll.contentHeight + homeScroll.bottomMargin - homeScroll.height
            verify(placement.settle(p, 10000))
            var lastCards = child(p, "homeArtists")
            verify(shownRect(lastCards, p).bottom <= shownRect(child(p, "musicTabBar"), p).y)

            // The SD card's folder bar, below the header too.
            p.music.chooseStorage(2)
            var sd = child(p, "musicSdView")
            verify(placement.settle(p, 10000))
            verify(child(sd, "musicSdAction_refresh"))
            checkClearOfHeader(p, "SD card")
        }

        function test_followReachesTheCard_data() {
            return [
                {tag: "artist", tab: 2, list: "artistsCards", prefix: "artistsArtist_", dialog: "musicArtistDialog",
                 path: "/api/musicManager/artists/artistFollowChanged"},
                {tag: "playlist", tab: 3, list: "playlistsCards", prefix: "playlistCard_",
                 dialog: "musicPlaylistDialog", path: "/api/musicManager/playlists/followChanged"},
            ]
        }
        function test_followReachesTheCard(data) {
            var p = makePage(1024, 600)
            showTab(p, data.tab)
            firstCard(child(p, data.list), data.prefix)
            verify(placement.settle(p, 10000))
            var card = firstCard(child(p, data.list), data.prefix)
            var name = card.objectName
            mouseClick(card)
            var d = newest(data.dialog)
            tryVerify(function() { return d.view.loaded }, 15000)
            // The dialog is titled with the record's own name.
            compare(d.view.recordId, card.recordId)
            compare(d.title, d.record.name)
            compare(d.title, child(d.contentItem, "collectionHeader").title)
            var before = d.view.following
            mouseClick(child(d.contentItem, "collectionFollow"))
            tryVerify(function() { return d.view.following === !before && !d.view.followBusy }, 15000)
            compare(musicCloudHome.requests(data.path), 1)
            d.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            // Opened again from the same card: the state the dialog left.
            mouseClick(child(child(p, data.list), name))
            d = newest(data.dialog)
            compare(d.view.following, !before)
            compare(musicCloudHome.requests(data.path), 1)
        }

        function test_failedFirstPageAskedAgain_data() {
            return [
                {tag: "songs", tab: 1, path: "/api/musicManager/songs/getSongs", list: "musicsCards",
                 prefix: "musicsSong_", placeholder: "musicsSongPlaceholder"},
                {tag: "artists", tab: 2, path: "/api/musicManager/artists/getArtists", list: "artistsCards",
                 prefix: "artistsArtist_", placeholder: "artistsArtistPlaceholder"},
                {tag: "playlists", tab: 3, path: "/api/musicManager/playlists/getPlaylists", list: "playlistsCards",
                 prefix: "playlistCard_", placeholder: "playlistPlaceholder"},
            ]
        }
        function test_failedFirstPageAskedAgain(data) {
            var p = makePage(1024, 600)
            var home = child(p, "serverHomeTab")
            tryVerify(function() { return home.artists.count > 0 && home.playlists.count > 0
                                          && home.newSongs.count > 0 }, 15000)
            musicCloudHome.holdDelay(retryDelay)
            // The tab's list and its carousel both fail.
            verify(musicCloudHome.failCalls(data.path, 2))
            var asked = musicCloudHome.requests(data.path)
            showTab(p, data.tab)
            tryVerify(function() { return musicCloudHome.requests(data.path) === asked + 2 }, 15000)
            tryVerify(function() { return musicCloudHome.heldCount(retryDelay) >= 2 }, 15000)
            verify(child(child(p, data.list), data.placeholder).visible)

            musicCloudHome.runHeld(retryDelay)
            tryVerify(function() { return musicCloudHome.requests(data.path) === asked + 4 }, 15000)
            firstCard(child(p, data.list), data.prefix)
            compare(findChild(child(p, data.list), data.placeholder), null)
            // A page that came leaves no pause behind: nothing more is asked.
            musicCloudHome.runHeld(retryDelay)
            verify(placement.settle(p, 10000))
            compare(musicCloudHome.requests(data.path), asked + 4)
        }

        // A catalogue song tapped in a playlist dialog: the board plays it
        // and names it by its catalogue id only; the dialog's play bar shows
        // it and now playing names its artist.
        function test_playlistSongToNowPlaying() {
            var p = makePage(1024, 600)
            showTab(p, 3)
            mouseClick(firstCard(child(p, "playlistsCards"), "playlistCard_"))
            var d = newest("musicPlaylistDialog")
            tryVerify(function() { return d.view.loaded && d.view.songs.count > 0 }, 15000)
            verify(!findChild(d.contentItem, "collectionPlayBar").visible)
            var key = d.view.songs.keyAt(0)
            var song = d.view.songRecord(key)
            verify(song.artist_name.length > 0)
            verify(placement.settle(d.contentItem, 10000))
            mouseClick(child(d.contentItem, "collectionSong_" + key))

            tryVerify(function() { return musicCloudHome.boardLog("COMM_AUDIO_PLAY").indexOf('"onlineSongId":' + song.index) > 0 },
                      15000, musicCloudHome.boardLog("COMM_AUDIO"))
            var bar = child(d.contentItem, "collectionPlayBar")
            tryVerify(function() { return bar.playing.hasSong && bar.playing.online }, 15000)
            verify(placement.settle(bar, 10000))
            mouseClick(child(bar, "musicPlayBarOpen"))
            var now = newest("musicPlayingDialog")
            tryVerify(function() { return now.playing.hasSong }, 15000)
            compare(now.playing.record.index, song.index)
            tryCompare(now.playing, "artist", song.artist_name, 15000)
            compare(child(now.contentItem, "musicPlayingArtist").text, song.artist_name)
        }
    }
}
