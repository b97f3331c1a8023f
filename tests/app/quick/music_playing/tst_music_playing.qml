import QtQuick
import QtTest
import Quorvel

// The play bar and the now-playing dialog against the board emulator, under
// real presses: the bar's play/pause pauses and resumes the zone, its face
// opens the dialog, which asks for the progress while it is open and the zone
// plays; the dialog's play-mode button, seek slider and volume slider send
// what they stand for (the volume's top is master 63); a Bluetooth source
// shows no transport and no seek; a zone that follows another does not
// answer its transport; the volume sheet opens at the window's bottom edge,
// from the dialog and from the music-step editor's sound button; while a
// scene is recorded a zone's tap opens the editor on the zone's step.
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

    Component { id: stepEditor; ScenarioMusicPlayerDialog {} }

    TestCase {
        name: "MusicPlaying"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(musicPlayingFixture.startBoard(), musicPlayingFixture.boardError())
            bar.buildingId = musicPlayingFixture.buildingId()
            bar.itemId = 71
            tryVerify(function() { return bar.playing.found })
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            bar.itemId = 0
            musicPlayingFixture.tearDown()
        }
        function bodies(type) {
            return musicPlayingFixture.frames(type).map(function(t) { return JSON.parse(t) })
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
        function startPlaying() {
            verify(musicPlayingFixture.playSd(71, "/1:/Music/a.mp3"))
            tryVerify(function() { return bar.playing.playing }, 10000, musicPlayingFixture.boardLog())
            tryCompare(bar.playing, "songName", "a.mp3")
        }
        function openDialog() {
            mouseClick(child(bar, "musicPlayBarOpen"))
            return newest("musicPlayingDialog")
        }

        function test_barPausesResumesAndOpens() {
            startPlaying()
            verify(placement.settle(bar, 10000))
            var play = child(bar, "musicPlayPause")
            mouseClick(play)
            tryVerify(function() { return bodies("COMM_AUDIO_PAUSE").length === 1 })
            tryVerify(function() { return !bar.playing.playing }, 10000)
            mouseClick(play)
            tryVerify(function() { return bodies("COMM_AUDIO_RESUME").length === 1 })
            compare(bodies("COMM_AUDIO_RESUME")[0].id, 0)
            tryVerify(function() { return bar.playing.playing }, 10000)
            mouseClick(child(bar, "musicNext"))
            tryVerify(function() { return bodies("COMM_AUDIO_NEXT").length === 1 })
            compare(bodies("COMM_AUDIO_NEXT")[0].next, 1)

            // Nothing asks for the progress while only the bar shows.
            compare(bodies("COMM_AUDIO_PROGRESS").length, 0)
            var d = openDialog()
            compare(d.playing.open, true)
            tryVerify(function() { return bodies("COMM_AUDIO_PROGRESS").length >= 1 }, 10000)
            var asked = bodies("COMM_AUDIO_PROGRESS")[0]
            compare(asked.id, 71)
            compare(asked.port, 1)
            compare(asked.position, 1)
            mouseClick(findChild(d, "dialogCloseButton"))
            tryVerify(function() { return !d.opened })
        }

        function test_dialogModeSeekAndVolume() {
            startPlaying()
            var d = openDialog()
            mouseClick(child(d.contentItem, "musicPlayingMode"))
            tryVerify(function() { return bodies("COMM_AUDIO_PLAY_MODE").length === 1 })
            var mode = bodies("COMM_AUDIO_PLAY_MODE")[0]
            compare([mode.playMode, mode.shuffle, mode.port], [1, 0, 1])
            // The board's report turns the zone to repeat-one; the next press goes to the list.
            tryCompare(d.playing, "playMode", 1, 10000)
            compare(d.playing.playModePicture, "RepeatOne")
            mouseClick(child(d.contentItem, "musicPlayingMode"))
            tryVerify(function() { return bodies("COMM_AUDIO_PLAY_MODE").length === 2 })
            compare(bodies("COMM_AUDIO_PLAY_MODE")[1].playMode, 2)

            var seek = child(d.contentItem, "musicPlayingSeek")
            mousePress(seek, seek.width * 0.25, seek.height / 2)
            mouseMove(seek, seek.width / 2, seek.height / 2)
            wait(50)
            compare(bodies("COMM_AUDIO_SEEK").length, 0) // not while dragged
            mouseRelease(seek, seek.width / 2, seek.height / 2)
            tryVerify(function() { return bodies("COMM_AUDIO_SEEK").length === 1 })
            var position = bodies("COMM_AUDIO_SEEK")[0].position
            verify(position > 400 && position < 600, "sought to " + position)

            var volume = child(d.contentItem, "musicPlayingVolume")
            mouseClick(volume, volume.width - 1, volume.height / 2)
            tryVerify(function() { return bodies("COMM_AUDIO_SET_OPTIONS").length >= 1 })
            var sent = bodies("COMM_AUDIO_SET_OPTIONS")
            compare(sent[sent.length - 1].master, 63)
        }

        function test_bluetoothShowsNoTransport() {
            startPlaying()
            verify(musicPlayingFixture.setReported(71, 3, -1))
            tryVerify(function() { return !findChild(bar, "musicPlayPause").visible })
            var d = openDialog()
            verify(!findChild(d.contentItem, "musicPlayingSeek").visible)
            verify(!findChild(d.contentItem, "musicPlayingControls").visible)
            // Its sound settings sit after the volume; they open the sheet at the bottom.
            var row = child(d.contentItem, "musicPlayingVolumeRow")
            mouseClick(child(row, "musicPlayingSound"))
            var sheet = newest("musicPlayerVolume")
            tryCompare(sheet, "sheetOffset", 0)
            compare(sheet.y + sheet.height, sheet.windowHeight)
        }

        function test_followingZoneIgnoresItsTransport() {
            startPlaying()
            verify(musicPlayingFixture.setReported(71, 1, 72))
            var d = openDialog()
            child(d.contentItem, "musicPlayingFollowing")
            compare(d.playing.followedName, "Porch")
            verify(!findChild(d.contentItem, "musicPlayingSeek").visible)
            var mode = child(d.contentItem, "musicPlayingMode")
            verify(!mode.enabled)
            mouseClick(mode)
            mouseClick(child(d.contentItem, "musicPlayPause"))
            wait(200)
            compare(bodies("COMM_AUDIO_PLAY_MODE").length, 0)
            compare(bodies("COMM_AUDIO_PAUSE").length, 0)
        }

        function test_stepEditorOpensTheSheet() {
            var d = DialogHost.show(stepEditor, bar, {buildingId: musicPlayingFixture.buildingId(), playerId: 71,
                json: '{"id":71,"playState":2,"dir":"/1:","playMode":0,"shuffle":0,"port":1,"onlineMusics":[]}'})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000))
            mouseClick(child(d.contentItem, "musicStepEqualiser"))
            var sheet = newest("musicPlayerVolume")
            compare(sheet.itemId, 71)
            tryCompare(sheet, "sheetOffset", 0)
            compare(sheet.y + sheet.height, sheet.windowHeight)
            // A press beside the sheet puts it away; the editor stays.
            mouseClick(scene, 5, 5)
            tryVerify(function() { return !sheet.opened })
            verify(d.opened)
        }

        // A step with its own sound block, the zone playing another: Done
        // without a change, or after the sheet showed the block, keeps it.
        function test_stepKeepsItsStoredSound_data() {
            return [{tag: "untouched", sheet: false}, {tag: "sheet shown", sheet: true}]
        }
        function test_stepKeepsItsStoredSound(data) {
            musicPlayingFixture.setRecording(true)
            var stored = {input: 1, master: 20, bass: 3, treble: 12, ch1: 50, ch2: 60, ch3: 70, ch4: 80}
            var step = {id: 71, playState: 2, dir: "/1:", playMode: 0, shuffle: 0, port: 1, onlineMusics: [],
                        volume: stored}
            var d = DialogHost.show(stepEditor, bar, {buildingId: musicPlayingFixture.buildingId(), playerId: 71,
                                                      json: JSON.stringify(step)})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000))
            if (data.sheet) {
                mouseClick(child(d.contentItem, "musicStepEqualiser"))
                var sheet = newest("musicPlayerVolume")
                tryCompare(sheet, "sheetOffset", 0)
                mouseClick(scene, 5, 5)
                // Gone with its fading overlay, which would take the next press.
                tryVerify(function() { return !sheet.opened && DialogHost.openDialogs.length === 1 }, 10000)
                verify(placement.settle(d.contentItem, 10000))
            }
            mouseClick(child(d, "musicStepDone"))
            tryVerify(function() { return !d.opened })
            compare(musicPlayingFixture.sceneSteps().length, 1)
            compare(JSON.parse(musicPlayingFixture.sceneSteps()[0]).volume, stored)
            musicPlayingFixture.setRecording(false)
        }

        function test_recordingTapEditsTheSceneStep() {
            musicPlayingFixture.setRecording(true)
            var zone = ItemObjects.forItem(musicPlayingFixture.buildingId(), 71)
            verify(zone)
            zone.click(bar)
            var d = newest("scenarioMusicPlayerDialog")
            compare(d.playerId, 71)
            var step = JSON.parse(d.json)
            compare([step.id, step.port, step.playState, step.dir], [71, 1, 2, "/1:"])
            compare(musicPlayingFixture.sceneSteps().length, 0) // not before Done
            mouseClick(child(d, "musicStepDone"))
            tryVerify(function() { return !d.opened })
            compare(musicPlayingFixture.sceneSteps().length, 1)
            // Tapped again: the scene's own step, changed in place.
            zone.click(bar)
            var again = newest("scenarioMusicPlayerDialog")
            mouseClick(child(again.contentItem, "musicStepStop"))
            mouseClick(child(again, "musicStepDone"))
            tryVerify(function() { return !again.opened })
            compare(musicPlayingFixture.sceneSteps().length, 1)
            compare(JSON.parse(musicPlayingFixture.sceneSteps()[0]).playState, 0)
            musicPlayingFixture.setRecording(false)
        }
    }
}
