import QtQuick
import QtTest
import Quorvel

// The now-playing dialog on a song of the catalogue (the cloud emulator), under
// real presses: the song's record arrives with its categories, the like
// follows the catalogue's answer, the download asks the board for the song,
// the artist is asked of the catalogue and opens in the dialog's place, and a
// category closes the dialog and has the bar ask for a search.
Item {
    id: scene
    width: 1000
    height: 800

    MusicPlayBar {
        id: bar
        x: 50
        y: scene.height - height - 20
        width: 600
        height: Metrics.barHeight
    }
    SignalSpy { id: searches; target: bar; signalName: "searchRequested" }

    TestCase {
        name: "MusicPlayingOnline"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(musicCatalogueFixture.startCloud())
            // The zone, once the account that holds it is signed in.
            bar.buildingId = 1
            bar.itemId = 112
            searches.clear()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            bar.itemId = 0
            musicCatalogueFixture.stopCloud()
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

        // A board that moved on by itself names the catalogue song by its id
        // only: the bar shows, with the record's name, and now playing opens
        // on that record with its artist.
        function test_songReportedByIdOnly() {
            verify(musicCatalogueFixture.playOnline(9, ""))
            tryVerify(function() { return bar.playing.hasSong }, 10000)
            verify(bar.playing.songName !== "")
            compare(bar.playing.songName, bar.playing.record.fa_title || bar.playing.record.title)
            verify(placement.settle(bar, 10000))
            mouseClick(child(bar, "musicPlayBarOpen"))
            var d = newest("musicPlayingDialog")
            tryVerify(function() { return d.playing.hasSong }, 10000)
            compare(d.playing.record.index, 9)
            tryVerify(function() { return d.playing.artist !== "" }, 10000)
        }

        function test_recordLikeDownloadAndCategory() {
            verify(musicCatalogueFixture.playOnline(9, "Song nine"))
            tryVerify(function() { return bar.playing.found && bar.playing.online })
            mouseClick(child(bar, "musicPlayBarOpen"))
            var d = newest("musicPlayingDialog")
            tryVerify(function() { return d.playing.hasSong }, 10000)
            compare(d.playing.record.index, 9)
            verify(!d.playing.liked)
            // The record's categories come in a row above the buttons: a press
            // before that row is laid out would land on a category, which
            // closes the dialog.
            verify(placement.settle(d.contentItem, 10000), "still placing the record")

            var like = child(d.contentItem, "musicPlayingLike")
            mouseClick(like)
            tryVerify(function() { return d.playing.liked }, 10000)
            compare(musicCatalogueFixture.cloudRequests("/api/musicManager/songs/likeSong"), 1)

            mouseClick(child(d.contentItem, "musicPlayingDownload"))
            var sent = musicCatalogueFixture.sent().map(function(t) { return JSON.parse(t) })
                .filter(function(c) { return c.type === "COMM_AUDIO_DOWNLOAD" })
            compare(sent.length, 1)
            compare(sent[0].body.id, 9)

            // The artist, asked of the catalogue, opens in place of this dialog.
            mouseClick(child(d.contentItem, "musicPlayingArtist"))
            var artist = newest("musicArtistDialog")
            verify(!d.opened)
            verify(artist.record.id > 0)
            compare(musicCatalogueFixture.cloudRequests("/api/musicManager/artists/getArtists"), 1)
            // The now-playing dialog is gone before the artist's closes: the
            // artist's must not have lived in its context.
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            gc()
            wait(0)
            artist.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            mouseClick(child(bar, "musicPlayBarOpen"))
            d = newest("musicPlayingDialog")
            tryVerify(function() { return d.playing.hasSong }, 10000)

            // The song's playlists open in its place too, and outlive it.
            mouseClick(child(d.contentItem, "musicPlayingAddToPlaylist"))
            var lists = newest("musicSongPlaylistsDialog")
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            gc()
            wait(0)
            lists.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            mouseClick(child(bar, "musicPlayBarOpen"))
            d = newest("musicPlayingDialog")
            tryVerify(function() { return d.playing.hasSong }, 10000)

            var category = child(d.contentItem, "musicPlayingCategory")
            mouseClick(category)
            tryVerify(function() { return !d.opened })
            compare(searches.count, 1)
            compare(searches.signalArguments[0][0], "پاپ")
        }
    }
}
