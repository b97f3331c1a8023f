import QtQuick
import QtTest
import Quorvel

// The walk that once freed part of the page: the SD card chosen in the storage
// picker, a song of it played by a press, its name in the play bar opening now
// playing, closed, the next song asked from the bar, and now playing opened
// again; a garbage collection between the steps frees nothing the page holds.
Item {
    id: scene
    width: 900
    height: 900

    Component { id: pageMaker; MusicPlayerPage {} }

    TestCase {
        name: "MusicSdWalk"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(musicSdFixture.startBoard(), musicSdFixture.boardError())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            musicSdFixture.tearDown()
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
        function collect() {
            gc()
            wait(0)
        }
        function entry(view, name) {
            var sd = view.browser
            var card = null
            tryVerify(function() {
                for (var i = 0; i < sd.count; ++i)
                    if (sd.value(i, "name") === name) {
                        card = findChild(view, "musicSdEntry" + i)
                        return card !== null && card.visible && card.width > 0
                    }
                return false
            }, 15000, name + "\n" + musicSdFixture.boardLog())
            verify(placement.settle(view, 10000))
            // Pressed low in its card: the page's header may hang over the
            // grid's first row.
            return card
        }
        function openNowPlaying(page) {
            var bar = child(page, "musicPlayBar")
            verify(placement.settle(page, 10000))
            mouseClick(child(bar, "musicPlayBarOpen"))
            var d = newest("musicPlayingDialog")
            collect()
            mouseClick(findChild(d, "dialogCloseButton"))
            tryVerify(function() { return !d.opened && DialogHost.openDialogs.length === 0 }, 10000)
            collect()
            verify(placement.settle(page, 10000))
            return bar
        }

        function test_sdSongToNowPlayingAndNext() {
            var p = createTemporaryObject(pageMaker, scene,
                                          {buildingId: musicSdFixture.buildingId(), itemId: 51, width: 900, height: 880})
            verify(p)
            verify(placement.settle(p, 10000))
            mouseClick(child(p, "musicStorageButton"))
            var picker = newest("musicStoragePicker")
            collect()
            var rows = picker.model.count
            mouseClick(findChild(picker.contentItem, "pickerRow" + (rows - 1)))
            tryCompare(p.music, "storage", 2, 10000)
            // The picker's fading overlay would take the next press.
            tryVerify(function() { return DialogHost.openDialogs.length === 0 && !picker.visible }, 10000)
            collect()
            var view = child(p, "musicSdView")
            verify(placement.settle(p, 10000))
            var music = entry(view, "Music")
            mouseClick(music, music.width / 2, music.height - 12)
            tryCompare(view, "folder", "/1:/Music", 15000)
            verify(placement.settle(p, 10000))
            var song = entry(view, "song.mp3")
            mouseClick(song, song.width / 2, song.height - 12)
            tryVerify(function() { return p.music.hasSong }, 15000, musicSdFixture.boardLog())
            var bar = openNowPlaying(p)
            mouseClick(child(bar, "musicNext"))
            tryVerify(function() { return musicSdFixture.frames("COMM_AUDIO_NEXT").length === 1 }, 15000,
                      musicSdFixture.boardLog())
            collect()
            openNowPlaying(p)
            // The storage picker's model is the page's own, alive after all this.
            mouseClick(child(p, "musicStorageButton"))
            compare(newest("musicStoragePicker").model.count, rows)
        }
    }
}
