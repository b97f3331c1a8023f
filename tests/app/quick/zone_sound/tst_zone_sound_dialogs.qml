import QtQuick
import QtTest
import Quorvel

// The zone sound dialogs against the board emulator, under real presses and
// keys: the synchronised-playing dialog sends its selection in one message
// ("sync" false once every zone is unticked) and sends nothing without "Ok";
// the Bluetooth dialog reads the board's file, its without-PIN box sends
// "secure" 0 for a file without "secure", a PIN other than six digits is
// refused, and a device row of a two-zone board offers three sound areas;
// a room slider of the volume sheet sends one sound message per movement,
// and the sheet's room names stand clear of their sliders, each slider
// showing its value.
Item {
    id: scene
    width: 900
    height: 900

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: syncDialog; SyncPlayingItemsDialog {} }
    Component { id: bluetoothDialog; BluetoothConfigDialog {} }
    Component { id: volumeSheet; MusicPlayerVolumeWidget {} }

    SignalSpy { id: moves; signalName: "moved" }

    TestCase {
        name: "ZoneSoundDialogs"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(zoneSoundFixture.startBoard(), zoneSoundFixture.boardError())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            zoneSoundFixture.tearDown()
        }
        function show(component) {
            var d = DialogHost.show(component, anchorItem, {buildingId: zoneSoundFixture.buildingId(), itemId: 51})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000), "still placing the dialog")
            return d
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
        function child(parent, name) {
            var c = null
            tryVerify(function() { c = findChild(parent, name); return c !== null && c.visible }, 10000, name)
            return c
        }
        function bodies(type) {
            return zoneSoundFixture.frames(type).map(function(t) { return JSON.parse(t) })
        }

        function test_syncSendsTheSelectionOnOk() {
            verify(zoneSoundFixture.setSync(51, [52, 999], [52]))
            var d = show(syncDialog)
            compare(d.sync.zones.count, 1) // 999 is no music player
            var row = child(d.contentItem, "syncZone_52")
            var box = child(row, "syncZoneCheck")
            verify(box.checked)
            mouseClick(box)
            compare(zoneSoundFixture.synced(51).length, 0) // the zone's own list, at once
            wait(50)
            compare(bodies("COMM_AUDIO_SYNC").length, 0) // nothing without "Ok"
            mouseClick(findChild(d, "syncOk"))
            tryVerify(function() { return !d.opened })
            tryVerify(function() { return bodies("COMM_AUDIO_SYNC").length === 1 }, 10000, zoneSoundFixture.boardLog())
            var body = bodies("COMM_AUDIO_SYNC")[0]
            compare(body.sync, false)
            compare(body.syncedPlayers, [])
            compare(body.port, 1)
        }

        function test_bluetoothReadsChangesAndReadsAgain() {
            var d = show(bluetoothDialog)
            tryVerify(function() { return d.bluetooth.loaded }, 15000, zoneSoundFixture.boardLog())
            var pinButton = child(d.contentItem, "bluetoothPin")
            tryVerify(function() { return pinButton.text.indexOf("123456") > 0 })
            var box = child(d.contentItem, "bluetoothWithoutPin")
            verify(!box.checked) // no "secure" in the file: the PIN is needed
            mouseClick(box)
            tryVerify(function() { return bodies("COMM_AUDIO_BT_CHANGE_PIN").length === 1 }, 10000)
            compare(bodies("COMM_AUDIO_BT_CHANGE_PIN")[0].secure, 0)
            // The board's answer has the file read again: now without PIN.
            tryVerify(function() { return d.bluetooth.withoutPin && box.checked }, 15000)

            // A PIN of other than six digits stays in its dialog; six go out with "secure" 1.
            mouseClick(pinButton)
            var ask = newest("renameDialog")
            var field = child(ask.contentItem, "renameField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            var typed = "abc123456"
            for (var i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            mouseClick(findChild(ask, "renameConfirm"))
            wait(50)
            verify(ask.opened)
            compare(bodies("COMM_AUDIO_BT_CHANGE_PIN").length, 1)
            field.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            typed = "654321"
            for (i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            mouseClick(findChild(ask, "renameConfirm"))
            tryVerify(function() { return bodies("COMM_AUDIO_BT_CHANGE_PIN").length === 2 }, 10000)
            var body = bodies("COMM_AUDIO_BT_CHANGE_PIN")[1]
            compare(body.pin, "654321")
            compare(body.secure, 1)
            tryVerify(function() { return pinButton.text.indexOf("654321") > 0 }, 15000)

            // Two zones: the device row offers both and both together.
            var device = child(d.contentItem, "bluetoothDevice_AA:BB")
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(device)
            var picker = newest("pickerDialog")
            compare(d.bluetooth.areas.count, 3)
            compare(d.bluetooth.areas.value(2, "label"), "Living و Kitchen")
            mouseClick(child(picker.contentItem, "pickerRow0"))
            tryVerify(function() { return bodies("COMM_AUDIO_BT_MODIFY_DEVICE").length === 1 }, 10000)
            compare(bodies("COMM_AUDIO_BT_MODIFY_DEVICE")[0].source, 0)
            compare(bodies("COMM_AUDIO_BT_MODIFY_DEVICE")[0].address, "AA:BB")
        }

        function test_roomSliderSendsOneMessagePerMovement() {
            var d = show(volumeSheet)
            compare(d.zone.rooms.count, 1) // two speakers in one room
            var room = child(d.contentItem, "volumeRoom_301")
            var before = bodies("COMM_AUDIO_SET_OPTIONS").length
            moves.clear()
            moves.target = room
            mousePress(room, room.width * 0.5, room.height / 2)
            mouseMove(room, room.width * 0.3, room.height / 2)
            mouseMove(room, room.width * 0.2, room.height / 2)
            mouseRelease(room, room.width * 0.2, room.height / 2)
            verify(moves.count >= 2)
            tryVerify(function() { return bodies("COMM_AUDIO_SET_OPTIONS").length === before + moves.count }, 10000,
                      zoneSoundFixture.boardLog())
            wait(50)
            compare(bodies("COMM_AUDIO_SET_OPTIONS").length, before + moves.count)
            before += moves.count - 1
            var body = bodies("COMM_AUDIO_SET_OPTIONS")[before]
            // The second speaker gets half of what the first gets.
            compare(body.ch2, Math.floor(body.ch1 * 50 / 100))
            verify(body.ch1 > 0 && body.ch1 < 100, JSON.stringify(body))
        }

        function test_volumeSheetNamesClearOfSliders() {
            var d = show(volumeSheet)
            var room = child(d.contentItem, "volumeRoom_301")
            var name = child(room.parent, "volumeRoomName")
            compare(name.text, "Living room")
            var n = name.mapToItem(d.contentItem, 0, 0, name.width, name.height)
            var r = room.mapToItem(d.contentItem, 0, 0, room.width, room.height)
            verify(n.y + n.height <= r.y, JSON.stringify([n, r]))
            compare(child(room.parent, "volumeRoomValue").text, Math.round(room.value * 100) + "%")
            for (var level of ["volumeBass", "volumeMaster", "volumeTreble"]) {
                var column = child(d.contentItem, level)
                compare(child(column, "levelValue").text, String(Math.floor(child(column, "levelSlider").value)), level)
            }
            // A movement shows the new value.
            mouseClick(room, room.width * 0.75, room.height / 2)
            tryCompare(child(room.parent, "volumeRoomValue"), "text", Math.round(room.value * 100) + "%")
            verify(room.value > 0.5)
        }
    }
}
