import QtQuick
import QtTest
import Quorvel

// A song of this computer played on the zone from the music page, under real
// presses against the board emulator: the storage picker offers "My Storage"
// over the local network; the song cards show the pictures of their tags (the
// others our own); a tap streams the song to the board, which fetches its very
// bytes and reports it playing; the play bar then shows it with its tag
// picture.
Item {
    id: scene
    width: 1000
    height: 800

    Component { id: pageMaker; MusicPlayerPage {} }

    TestCase {
        name: "LocalMusicStream"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(localMusicFixture.startBoard(), localMusicFixture.boardError())
            verify(localMusicFixture.prepareSongs())
            localMusicFixture.setBoardLocal()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            localMusicFixture.tearDown()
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

        function test_tapStreamsTheSongAndTheBarShowsItsPicture() {
            var p = createTemporaryObject(pageMaker, scene, {buildingId: localMusicFixture.buildingId(), itemId: 61,
                                                              width: scene.width, height: scene.height})
            verify(p)
            verify(placement.settle(p, 10000), "still placing the page")
            compare(p.music.storage, 0)

            mouseClick(child(p, "musicStorageButton"))
            var picker = newest("musicStoragePicker")
            var mine = child(picker.contentItem, "pickerRow1")
            compare(mine.text, "My Storage")
            mouseClick(mine)
            tryCompare(p.music, "storage", 1)

            // The cards: "One" shows the cover of its tags, "Two" our picture.
            var view = child(p, "musicDeviceView")
            tryCompare(view.local, "scanning", false, 10000)
            verify(placement.settle(p, 10000), "still placing the songs")
            var one = child(view, "localSong0")
            compare(findChild(one, "songName").text, "One")
            var onePicture = child(one, "songTagPicture")
            tryCompare(onePicture, "status", Image.Ready)
            verify(String(onePicture.source).indexOf("image://quorveltag/") === 0, String(onePicture.source))
            compare(findChild(one, "songIcon").visible, false)
            var two = child(view, "localSong1")
            compare(findChild(two, "songTagPicture").visible, false)
            verify(findChild(two, "songIcon").visible)
            // The artists' cards: A by the picture of its first song.
            view.currentTab = 1
            var artistA = child(view, "localArtist0")
            tryCompare(child(artistA, "songTagPicture"), "status", Image.Ready)
            view.currentTab = 0

            compare(localMusicFixture.fetchedSongs(), [])
            mouseClick(child(view, "localSong0"))
            // The board fetches the song's very bytes over the file channel and plays it.
            tryVerify(function() { return localMusicFixture.fetchedSongs().length === 1 }, 20000,
                      localMusicFixture.boardLog())
            compare(localMusicFixture.fetchedSongs()[0], localMusicFixture.digestOf("1.mp3"))
            var plays = localMusicFixture.frames("COMM_AUDIO_PLAY").map(function(t) { return JSON.parse(t) })
            compare(plays.length, 1)
            compare(plays[0].source, 2)
            compare(plays[0].port, 1)

            // The play bar: the song, with the picture of its tags.
            var bar = child(p, "musicPlayBar")
            tryCompare(child(bar, "musicPlayBarName"), "text", "1.mp3", 10000)
            tryCompare(bar.playing, "playing", true)
            compare(bar.playing.source, 2)
            var cover = child(bar, "musicPlayBarCover")
            compare(cover.picture, onePicture.source.toString())
            var image = findChild(cover, "coverPicture")
            tryCompare(image, "status", Image.Ready)
            compare(image.sourceSize.width, 24)
            compare(findChild(cover, "coverFallback").visible, false)
        }
    }
}
