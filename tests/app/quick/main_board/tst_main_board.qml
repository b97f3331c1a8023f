import QtQuick
import QtTest
import Quorvel

// The main board's tabs under real presses, keys, drags, wheels and touches:
// the default-network password rule (WPA2/PSK needs 8 characters, a
// password filled in on opening is not revealed), a secured network row
// that asks for 8 characters, the map panned by a drag, zoomed by the wheel
// and by a pinch with the pin's point following the centre, and the
// position lookup's "service off" and "permission denied" shown.
Item {
    id: scene
    width: 900
    height: 700

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: manualDialog; ManualConnectionDialog {} }
    Component { id: settingsDialog; BuildingSettingsDialog {} }
    Component {
        id: locationTabMaker
        LocationTab {
            width: 600
            height: 500
            buildingId: 1
            source: MainBoardTestHooks.source
        }
    }

    TestCase {
        name: "MainBoardTabs"
        when: windowShown

        readonly property int home: 1
        readonly property string wifiAnswer: JSON.stringify({
            mac: "QV-AP", connected: true, ssid: "Home", pass: "stored-pw", append: false, r: 0,
            list: [{isSecure: true, ssid: "Secured", signal: -50}, {isSecure: false, ssid: "Open", signal: -120}]})

        function init() {
            Loc.setLanguage("en")
            verify(BuildingTestHooks.signInFixture(home))
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            BuildingTestHooks.signOut()
        }
        function sentOf(name) {
            return BuildingTestHooks.sent().filter(function(s) { return s.indexOf(name + " ") === 0 })
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 10000, objectName)
            return d
        }
        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_wpa2NeedsEightCharacters() {
            var d = DialogHost.show(manualDialog, anchorItem, {buildingId: home, boardId: 11, ssid: "Lab", password: ""})
            tryCompare(d, "opened", true)
            d.connection.security = 4
            var field = findChild(d.contentItem, "manualPasswordField")
            var button = findChild(d, "manualConfirmButton")
            placement.settle(d.contentItem, 10000)
            mouseClick(field)
            typeText("1234567")
            compare(field.text, "1234567")
            verify(!button.enabled)
            typeText("8")
            verify(button.enabled)
            mouseClick(button)
            var sent = sentOf("COMM_SYS_WIFI_CONNECT")
            compare(sent.length, 2)
            verify(sent[0].indexOf('"pass":"12345678"') > 0, sent[0])
            verify(sent[0].indexOf('"auth":4') > 0, sent[0])
            verify(d.connection.waiting)
        }

        function test_storedPasswordIsNotRevealed() {
            var d = DialogHost.show(manualDialog, anchorItem, {buildingId: home, boardId: 11, ssid: "Home",
                                                               password: "stored-pw"})
            tryCompare(d, "opened", true)
            placement.settle(d.contentItem, 10000)
            var field = findChild(d.contentItem, "manualPasswordField")
            var eye = findChild(d.contentItem, "manualEyeButton")
            compare(field.echoMode, TextInput.Password)
            mouseClick(eye)
            compare(field.echoMode, TextInput.Password)
            // Emptied by the user, the field may be revealed from then on.
            mouseClick(field)
            for (var i = 0; i < 9; ++i)
                keyClick(Qt.Key_Backspace)
            compare(field.text, "")
            typeText("new")
            mouseClick(eye)
            compare(field.echoMode, TextInput.Normal)
        }

        function test_securedRowAsksForEightCharacters() {
            var d = DialogHost.show(settingsDialog, anchorItem, {buildingId: home, startPage: "wifi", asksServer: false,
                                                                 clocksRunning: false})
            tryCompare(d, "opened", true)
            compare(sentOf("COMM_SYS_WIFI_INFO").length, 2)
            findChild(d.contentItem, "wifiTab").wifi.takeAnswer(wifiAnswer)
            var row = null
            tryVerify(function() { row = findChild(d.contentItem, "wifiRow_Secured"); return row !== null && row.visible })
            placement.settle(d.contentItem, 10000)
            compare(findChild(d.contentItem, "wifiBars_Open").level, 0)
            mouseClick(row)
            var ask = newest("renameDialog")
            typeText("1234567")
            verify(!ask.canConfirm)
            typeText("8")
            verify(ask.canConfirm)
        }

        function test_mapDragAndZoom() {
            var tab = createTemporaryObject(locationTabMaker, scene)
            verify(tab)
            placement.settle(tab, 10000)
            var map = tab.map
            var lat = map.latitude, lng = map.longitude
            compare(map.zoom, 5)
            verify(!tab.location.hasSelected)
            // Dragging the map west moves its centre east.
            mouseDrag(map, map.width / 2, map.height / 2, -120, 60)
            verify(map.longitude > lng, map.longitude + " " + lng)
            verify(map.latitude > lat, map.latitude + " " + lat)
            verify(tab.location.hasSelected)
            compare(tab.location.selectedLatitude, map.latitude)
            compare(tab.location.selectedLongitude, map.longitude)
            mouseWheel(map, map.width / 2, map.height / 2, 0, 120)
            compare(map.zoom, 6)
            mouseWheel(map, map.width / 2, map.height / 2, 0, -240)
            compare(map.zoom, 4)
            // Two fingers moving apart to twice their distance zoom in once.
            var touch = touchEvent(map)
            touch.press(0, map, 250, 250).press(1, map, 350, 250).commit()
            touch.move(0, map, 200, 250).move(1, map, 400, 250).commit()
            touch.release(0, map, 200, 250).release(1, map, 400, 250).commit()
            verify(Math.abs(map.zoom - 5) < 1e-6, map.zoom)
        }

        function test_positionLookupShown_data() {
            return [
                {tag: "service off", why: 0, text: "boardLocationServiceOff"},
                {tag: "permission denied", why: 1, text: "boardLocationPermissionDenied"},
            ]
        }
        function test_positionLookupShown(data) {
            var asked = MainBoardTestHooks.positionAsked()
            var tab = createTemporaryObject(locationTabMaker, scene)
            compare(MainBoardTestHooks.positionAsked(), asked + 1)
            MainBoardTestHooks.positionFailed(data.why)
            compare(findChild(tab, "locationLookup").text, Loc.s[data.text])
            // The map still pans.
            placement.settle(tab, 10000)
            mouseDrag(tab.map, 100, 100, 50, 0)
            verify(tab.location.hasSelected)
        }

        function test_positionFoundMovesTheMap() {
            var tab = createTemporaryObject(locationTabMaker, scene)
            MainBoardTestHooks.positionFound(35.5, 51.25)
            compare(tab.map.zoom, 13)
            compare(tab.map.latitude, 35.5)
            compare(tab.location.selectedLongitude, 51.25)
            verify(tab.location.setLocation())
            var sent = sentOf("COMM_SYS_SET_LOCATION")
            compare(sent.length, 1)
            verify(sent[0].indexOf('"latitude":35.5') > 0, sent[0])
        }
    }
}
