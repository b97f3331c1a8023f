import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The catalogue's playlist and album dialogs against the cloud emulator,
// under real wheel, mouse and key events: wheeling to the end of a list asks
// for the next page once, an empty page ends it; on the user's own playlist
// a long press offers "Delete", which takes the song out and reads page 1
// anew; the owner's edit command opens the playlist editor.
Item {
    id: scene
    width: 1000
    height: 800

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: playlistDialog; MusicPlaylistDialog {} }
    Component { id: albumDialog; MusicAlbumDialog {} }
    Component { id: artistDialog; MusicArtistDialog {} }
    Component { id: songPlaylistsDialog; MusicSongPlaylistsDialog {} }

    readonly property string songsPath: "/api/musicManager/songs/getSongs"

    TestCase {
        name: "CatalogueDialogs"
        when: windowShown

        function initTestCase() {
            Loc.setLanguage("en")
            verify(catalogueDialogsFixture.startCloud(), "the cloud emulator did not start")
        }
        function cleanupTestCase() {
            catalogueDialogsFixture.stopCloud()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function show(component, record) {
            var d = DialogHost.show(component, anchorItem, {buildingId: 1, itemId: 112, record: record})
            verify(d)
            tryCompare(d, "opened", true)
            verify(modelTester.watch(d.view.songs))
            tryVerify(function() { return d.view.loaded }, 10000, "page 1")
            verify(placement.settle(d.contentItem, 10000), "still placing the dialog")
            return d
        }
        function child(parent, name) {
            var c = null
            tryVerify(function() { c = findChild(parent, name); return c !== null && c.visible }, 10000, name)
            return c
        }
        function pages() {
            return catalogueDialogsFixture.queries(scene.songsPath).filter(function(q) {
                return q.indexOf("playlist_id=" + catalogueDialogsFixture.ownPlaylist().id) >= 0
            }).map(function(q) { return /page=(\d+)/.exec(q)[1] })
        }
        // A wheel notch starts a flick that the frames carry on: wheel until
        // the end has been reached.
        function wheelToEnd(flick) {
            tryVerify(function() {
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
                return flick.atYEnd
            }, 10000, "the end of the list")
        }

        function test_wheelToTheEndPagesOnce() {
            var before = pages().length
            var d = show(playlistDialog, catalogueDialogsFixture.ownPlaylist())
            compare(d.view.songs.count, 24)
            var flick = child(d.contentItem, "collectionScroll")
            wheelToEnd(flick)
            tryVerify(function() { return d.view.songs.count > 24 }, 10000, "page 2")
            tryCompare(d.view, "loadingMore", false, 10000)
            verify(placement.settle(d.contentItem, 10000), "still placing page 2")
            tryCompare(flick, "moving", false, 10000)
            // The new songs made the list longer: its end again asks for the
            // next page, which is empty and ends the list.
            wheelToEnd(flick)
            tryCompare(d.view, "finished", true, 10000)
            tryCompare(d.view, "loadingMore", false, 10000)
            compare(pages().slice(before), ["1", "2", "3"])
            // Ended: the end asks for nothing more.
            flick.contentY = 0
            wheelToEnd(flick)
            wait(100)
            compare(pages().slice(before), ["1", "2", "3"])
            compare(modelTester.resets(d.view.songs), 0)
        }

        function test_albumEndsAtItsFirstEmptyPage() {
            var d = show(albumDialog, {id: 3, name: "Album 3", cover: "album-3.png", artist_name: "Cyrus Vale",
                                       artist_id: 2})
            compare(d.view.songs.count, 3)
            compare(child(d.contentItem, "collectionHeader").title, "Album 3")
        }

        // A card shows the cover the catalogue names; the faded copy behind
        // the texts only when that picture is there (no second fallback icon).
        function coverShown(card, coverName, fadedName, url) {
            compare(card.cover, url)
            var picture = findChild(card, coverName)
            var faded = findChild(card, fadedName)
            var missing = url.indexOf("-missing.png") >= 0
            tryVerify(function() { return picture.showsFallback === missing }, 10000, url)
            tryVerify(function() { return faded.showsFallback === missing }, 10000, url)
            compare(faded.opacity > 0, !missing)
        }

        // Every song card of an album and every album card of an artist gets
        // its own cover; a missing one falls back without a faded copy.
        function test_cardsShowTheirCovers() {
            var album = show(albumDialog, {id: 3, name: "Album 3", cover: "album-3.png", artist_name: "Cyrus Vale",
                                           artist_id: 2})
            var missing = 0
            for (var i = 0; i < album.view.songs.count; ++i) {
                var url = album.view.songs.value(i, "cover")
                verify(url.length > 0)
                missing += url.indexOf("-missing.png") >= 0 ? 1 : 0
                coverShown(child(album.contentItem, "collectionSong_" + album.view.songs.keyAt(i)),
                           "secondCardCover", "secondCardFaded", url)
            }
            verify(missing > 0 && missing < album.view.songs.count, "both kinds of song cover")
            album.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            var artist = show(artistDialog, {id: 2, name: "Cyrus Vale", fa_name: "", cover: "cover.png",
                                             special_cover: "", followed_by_user: 0})
            var albums = artist.view.albums
            tryVerify(function() { return albums.count > 0 }, 10000, "the artist's albums")
            verify(placement.settle(artist.contentItem, 10000))
            for (var j = 0; j < albums.count; ++j) {
                var albumUrl = albums.value(j, "cover")
                verify(albumUrl.length > 0)
                coverShown(child(artist.contentItem, "collectionAlbum_" + albums.keyAt(j)),
                           "thirdCardCover", "thirdCardFaded", albumUrl)
            }
        }

        function longPress(item) {
            mousePress(item, item.width / 2, item.height / 2)
            wait(1000)
            mouseRelease(item, item.width / 2, item.height / 2)
        }
        function newest(objectName) {
            tryVerify(function() {
                var open = DialogHost.openDialogs
                var d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            return DialogHost.openDialogs[DialogHost.openDialogs.length - 1]
        }

        // Another user's list: a long press offers the user's playlists for
        // the song, and there is nothing to edit.
        function test_anotherUsersListOffersPlaylists() {
            var d = show(playlistDialog, {id: 4, name: "Playlist 4", cover: "playlist-4.png", special_cover: "",
                                          user_id: 0, user_name: "Quorvel", "public": 1})
            compare(findChild(d.contentItem, "playlistEdit").visible, false)
            var key = d.view.songs.keyAt(1)
            longPress(child(d.contentItem, "collectionSong_" + key))
            var songs = newest("musicSongPlaylistsDialog")
            compare(songs.record.index, d.view.songs.value(1, "songId"))
        }

        function test_ownerTakesASongOut() {
            var d = show(playlistDialog, catalogueDialogsFixture.ownPlaylist())
            var key = d.view.songs.keyAt(0)
            var card = child(d.contentItem, "collectionSong_" + key)
            var removals = catalogueDialogsFixture.queries("/api/musicManager/playlists/removeFromPlaylist").length
            longPress(card)
            var entry = child(Overlay.overlay, "playlistRemoveSong")
            mouseClick(entry)
            tryVerify(function() {
                return catalogueDialogsFixture.queries("/api/musicManager/playlists/removeFromPlaylist").length === removals + 1
            }, 10000)
            tryVerify(function() { return d.view.loaded && d.view.songs.count === 24 }, 10000)
            compare(d.view.songs.indexOf(key), -1)
            verify(placement.settle(d.contentItem, 10000))
            // The list still scrolls after the menu.
            var flick = child(d.contentItem, "collectionScroll")
            tryVerify(function() {
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
                return flick.contentY > 0
            }, 10000, "no scroll after the menu")

            mouseClick(child(d.contentItem, "playlistEdit"))
            compare(newest("musicEditPlaylistDialog").record.id, catalogueDialogsFixture.ownPlaylist().id)
        }
        // The user's lists for a song, each a wide card whose own button
        // adds the song or takes it out (one call), then shows the new mark.
        function test_songToggledByTheCardsButton() {
            var own = catalogueDialogsFixture.ownPlaylist()
            var d = DialogHost.show(songPlaylistsDialog, anchorItem,
                                    {buildingId: 1, itemId: 112, record: {id: "song-0002", index: 2, name: "Song 2"}})
            verify(d)
            tryCompare(d, "opened", true)
            tryVerify(function() { return child(d.contentItem, "songPlaylistsList").visible }, 10000)
            verify(placement.settle(d.contentItem, 10000))
            var key = String(own.id)
            var card = child(d.contentItem, "songPlaylist_" + key)
            verify(findChild(card, "secondCardFace"))
            var held = card.inPlaylist
            var path = held ? "/api/musicManager/playlists/removeFromPlaylist"
                            : "/api/musicManager/playlists/addToPlaylist"
            var calls = catalogueDialogsFixture.queries(path).length
            mouseClick(child(card, "songPlaylistToggle"))
            tryVerify(function() {
                var shown = findChild(d.contentItem, "songPlaylist_" + key)
                return shown !== null && shown.inPlaylist === !held
            }, 10000)
            compare(catalogueDialogsFixture.queries(path).length, calls + 1)
            compare(DialogHost.openDialogs.length, 1)
        }
    }
}
