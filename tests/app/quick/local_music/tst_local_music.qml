import QtQuick
import QtTest
import Quorvel

// The music of this computer under real presses: the songs tab plays from
// the pressed song on and a long press starts selecting (the counter ends
// it); the artists tab shows each artist once; the folders tab takes a
// folder off at once and adds the one the folder dialog gives; Upload
// turns the zone to its SD card with the selection kept; the upload
// mark opens the upload list, where a waiting song can be taken off and
// "Stop all" empties the queue and hides the mark.
Item {
    id: scene
    width: 900
    height: 700

    Component {
        id: deviceView
        MusicDeviceView { width: scene.width; height: scene.height - 60; y: 60 }
    }
    Component {
        id: indicator
        MusicUploadIndicator {}
    }

    TestCase {
        name: "LocalMusic"
        when: windowShown

        property var view: null
        property var mark: null

        function init() {
            Loc.setLanguage("en")
            verify(localMusicFixture.startBoard(), localMusicFixture.boardError())
            verify(localMusicFixture.prepareSongs())
            view = createTemporaryObject(deviceView, scene, {buildingId: localMusicFixture.buildingId(), itemId: 61})
            verify(view)
            tryCompare(view.local, "scanning", false, 10000)
            compare(view.local.songs.count, 3)
            verify(placement.settle(view, 10000), "still placing the view")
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
        function longPress(item) {
            mousePress(item)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
            mouseRelease(item)
        }

        function test_pressPlaysFromTheSongOn() {
            mouseClick(child(view, "localSong1"))
            compare(localMusicFixture.playingQueue(), ["Two", "Three"])
            mouseClick(child(view, "localSong2"))
            compare(localMusicFixture.playingQueue(), ["Three"])
        }

        function test_longPressSelectsAndTheCounterEndsIt() {
            longPress(child(view, "localSong0"))
            tryCompare(view.local, "selectionMode", true)
            compare(view.local.selectedCount, 1)
            mouseClick(child(view, "localSong2"))
            compare(view.local.selectedCount, 2)
            compare(localMusicFixture.playingQueue(), []) // selecting plays nothing
            compare(child(view, "localSelectedCount").text, "2")
            // Upload shows the zone's card, the selection kept for the paste there.
            compare(localMusicFixture.storage(61), 0)
            mouseClick(child(view, "localUpload"))
            compare(localMusicFixture.storage(61), 2)
            compare(view.local.selectedCount, 2)
            mouseClick(child(view, "localSelectedCount"))
            compare(view.local.selectionMode, false)
            compare(view.local.selectedCount, 0)
            mouseClick(child(view, "localSelectAll"))
            compare(view.local.selectedCount, 3)
            view.local.clearSelection()
        }

        function test_artistsOnce() {
            view.currentTab = 1
            var grid = child(view, "localArtistGrid")
            verify(placement.settle(view, 10000), "still placing the artists")
            tryCompare(grid, "count", 2)
            compare(view.local.artists.count, 2)
            verify(child(view, "localArtist1"))
        }

        function test_foldersRemoveAndAdd() {
            view.currentTab = 2
            var grid = child(view, "localFolderGrid")
            tryCompare(grid, "count", 1)
            compare(child(view, "localFolderPath0").text, localMusicFixture.songsFolder())
            verify(placement.settle(view, 10000), "still placing the folders")
            mouseClick(child(view, "localFolderRemove0"))
            tryCompare(grid, "count", 0)
            compare(localMusicFixture.storedFolders(), "[]")
            tryCompare(view.local, "scanning", false)
            compare(view.local.songs.count, 0)

            var wanted = 0
            view.local.folderWanted.connect(function() { ++wanted })
            mouseClick(child(view, "localAddFolder"))
            compare(wanted, 1)
            // The dialog's answer.
            view.local.folderChosen(localMusicFixture.otherFolder())
            tryCompare(grid, "count", 1)
            tryCompare(view.local, "scanning", false)
            compare(view.local.songs.count, 1)
            view.currentTab = 3
            verify(child(view, "localFavourites"))
        }

        function test_uploadListRemovesAndStops() {
            mark = createTemporaryObject(indicator, scene, {buildingId: localMusicFixture.buildingId(), itemId: 61})
            verify(mark)
            compare(mark.visible, false)
            view.local.selectAll()
            compare(localMusicFixture.enqueueSelected("/1:/Music"), 3)
            tryCompare(mark, "visible", true)
            verify(placement.settle(mark, 10000))
            mouseClick(findChild(mark, "musicUploadIndicatorButton"))
            var d = newest("musicUploadingDialog")
            var list = child(d.contentItem, "localUploadList")
            tryCompare(list, "count", 3)
            // The first is under way; the second waits and can be taken off.
            mouseClick(child(d.contentItem, "localUploadRemove1"))
            tryCompare(list, "count", 2)
            mouseClick(findChild(d, "localStopAll"))
            tryCompare(list, "count", 0)
            tryCompare(mark, "visible", false)
        }
    }
}
