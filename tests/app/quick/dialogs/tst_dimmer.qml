import QtQuick
import QtTest
import Quorvel

// The dimmer on its tile and in its dialog: a tap sends the switching
// telegram with the last brightness, the picture follows the reports; the
// ring sends on release only, one telegram per member, rounded; the lamp
// switches every member the way opposite to the master; the sensor and key
// pages show only when the building has sensors or keys, and send the whole
// binding. The ring runs left to right in English, Persian and Arabic.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
        longPressSeconds: 0.3
    }
    Item { id: anchorItem; width: 10; height: 10 }

    TestCase {
        name: "Dimmer"
        when: windowShown

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            verify(dialogsFixture.addItem("DIM_LIGHT", 20, 4, "Desk dimmer"))
            verify(dialogsFixture.addItem("DIM_LIGHT", 21, 5, "Wall dimmer"))
            verify(dialogsFixture.addItem("DIM_LIGHT", 22, 6, "Porch dimmer"))
            dialogsFixture.addGroup(50, "Dimmers", 20, [20, 21, 22])
            tile.item = dialogsFixture.light(20)
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function openDialog() {
            mousePress(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(tile)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        function openGroup() {
            verify(ItemObjects.showGroupDialog(7, 50, anchorItem))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        // A point of the ring's band at the given value (0 lower left, 100 lower right).
        function pointAt(ring, value) {
            var a = (150 + value / 100 * 240) * Math.PI / 180
            return {x: ring.width / 2 + ring.radius * Math.cos(a), y: ring.height / 2 + ring.radius * Math.sin(a)}
        }

        function drag(ring, from, to, release) {
            var p = pointAt(ring, from), q = pointAt(ring, to)
            mousePress(ring, p.x, p.y)
            mouseMove(ring, (p.x + q.x) / 2, (p.y + q.y) / 2, -1, Qt.LeftButton)
            mouseMove(ring, q.x, q.y, -1, Qt.LeftButton)
            if (release)
                mouseRelease(ring, q.x, q.y)
        }

        function test_tileTapAndPictures() {
            var picture = findChild(tile, "dimmerPicture")
            compare(picture.name, "DimmerOff")
            mouseClick(tile)
            // Fresh: switched on at the default 50.
            compare(dialogsFixture.sent(), ['{"id":20,"com":2,"st":1,"br":50}'])
            compare(picture.name, "DimmerOff")
            dialogsFixture.report(20, '{"st":1,"br":30}')
            compare(picture.name, "DimmerMin")
            dialogsFixture.report(20, '{"br":31}')
            compare(picture.name, "DimmerHalf")
            dialogsFixture.report(20, '{"br":150}')
            compare(picture.name, "DimmerMax")
            mouseClick(tile)
            compare(dialogsFixture.sent()[1], '{"id":20,"com":2,"st":0,"br":100}')
            // At brightness 0 the tap keeps 0.
            dialogsFixture.report(20, '{"st":0,"br":0}')
            mouseClick(tile)
            compare(dialogsFixture.sent()[2], '{"id":20,"com":2,"st":1,"br":0}')
        }

        function test_ringSendsOnRelease_data() { return languages() }

        function test_ringSendsOnRelease(data) {
            Loc.setLanguage(data.language)
            dialogsFixture.report(20, '{"st":1,"br":40}')
            var d = openDialog()
            compare(d.objectName, "dimmerDialog")
            compare(dialogsFixture.sent(), ['{"id":20,"com":7}'])
            var ring = findChild(d.contentItem, "dimmerRing")
            verify(ring)
            tryCompare(ring, "value", 40)
            var text = findChild(ring, "dimmerRingText")
            compare(text.text, "40 %")

            drag(ring, 10, 87.8, false)
            // Dragging sends nothing; the text follows the finger.
            compare(dialogsFixture.sent().length, 1)
            verify(ring.dragging)
            compare(text.text, "88 %")
            var q = pointAt(ring, 87.8)
            mouseRelease(ring, q.x, q.y)
            compare(dialogsFixture.sent().length, 2)
            compare(dialogsFixture.sent()[1], '{"id":20,"com":2,"st":1,"br":88}')
            // The ring holds there until the board reports.
            tryCompare(text, "text", "88 %")
            dialogsFixture.report(20, '{"br":60}')
            tryCompare(ring, "value", 60)
            // The lower left end is 0 in every language.
            drag(ring, 30, 0, true)
            compare(dialogsFixture.sent()[2], '{"id":20,"com":2,"st":1,"br":0}')
        }

        function test_groupRingOneTelegramEach() {
            var d = openGroup()
            compare(d.objectName, "dimmerDialog")
            compare(d.title, "Dimmers")
            compare(d.members.length, 3)
            compare(dialogsFixture.sent(), [])
            var ring = findChild(d.contentItem, "dimmerRing")
            drag(ring, 80, 42.7, true)
            compare(dialogsFixture.sent(), ['{"id":20,"com":2,"st":1,"br":43}', '{"id":21,"com":2,"st":1,"br":43}',
                                            '{"id":22,"com":2,"st":1,"br":43}'])
        }

        function test_lampSwitchesByTheMaster() {
            dialogsFixture.report(20, '{"st":1,"br":70}')
            dialogsFixture.report(21, '{"st":0,"br":0}')
            dialogsFixture.report(22, '{"st":0,"br":20}')
            var d = openGroup()
            var lamp = findChild(d.contentItem, "dimmerRingLamp")
            mouseClick(lamp)
            compare(dialogsFixture.sent(), ['{"id":20,"com":2,"st":0,"br":70}', '{"id":21,"com":2,"st":0,"br":50}',
                                            '{"id":22,"com":2,"st":0,"br":20}'])
            dialogsFixture.clearSent()
            dialogsFixture.report(20, '{"st":0}')
            mouseClick(lamp)
            compare(dialogsFixture.sent(), ['{"id":20,"com":2,"st":1,"br":70}', '{"id":21,"com":2,"st":1,"br":50}',
                                            '{"id":22,"com":2,"st":1,"br":20}'])
        }

        function test_noSensorsNoKeysNoPages() {
            var d = openDialog()
            compare(d.pages.length, 0)
        }

        function test_sensorPage_data() { return languages() }

        function test_sensorPage(data) {
            Loc.setLanguage(data.language)
            verify(dialogsFixture.addItem("PIR_SENSOR", 30, 7, "Hall motion"))
            verify(dialogsFixture.addItem("KEY", 31, 8, "Door key"))
            dialogsFixture.report(20, '{"sen":{"st":0,"id":0,"timeout":30000,"on_br":80,"off_br":5}}')
            var d = openDialog()
            compare(d.pages.length, 2)
            dialogsFixture.clearSent()
            var page = d.pages[0]
            compare(page.title, Loc.s.sensorStatus)

            // No sensor: a warning, nothing sent, no delete control.
            mouseClick(findChild(page, "sensorLinkButton"))
            compare(dialogsFixture.snackbars(), [Loc.s.lightWarning + "|" + Loc.s.selectSensorFirst])
            verify(!findChild(page, "sensorDeleteButton").visible)
            // Hold time with the link inactive: a warning, no picker.
            mouseClick(findChild(page, "sensorTimeButton"))
            compare(DialogHost.openDialogs.length, 1)
            compare(dialogsFixture.sent(), [])

            mouseClick(findChild(page, "sensorChoiceButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var picker = DialogHost.openDialogs[1]
            compare(picker.objectName, "itemSelectorDialog")
            tryCompare(picker, "opened", true)
            // The building's sensors, followed while the selector is open.
            verify(modelTester.watch(picker.source))
            compare(picker.source.count, 1)
            compare(picker.source.keyAt(0), "30")
            compare(picker.selectedRegionId, 1)
            var row = findChild(picker.contentItem, "itemSelectorRow30")
            verify(row)
            // Renamed while the selector is open: the row says so in place.
            dialogsFixture.rename(30, "Hall presence")
            compare(findChild(picker.contentItem, "itemSelectorRow30"), row)
            compare(row.name, "Hall presence")
            compare(modelTester.resets(picker.source), 0)
            mouseClick(row)
            tryVerify(function() { return dialogsFixture.sent().length === 1 })
            compare(dialogsFixture.sent()[0],
                    '{"id":20,"com":13,"sen":{"id":30,"st":1,"timeout":10000,"on_br":80,"off_br":5}}')
            dialogsFixture.report(20, '{"sen":{"st":1,"id":30,"timeout":10000,"on_br":80,"off_br":5}}')
            compare(findChild(page, "sensorChoiceButton").text, "Hall presence")   // its name now
            verify(findChild(page, "sensorDeleteButton").visible)
            compare(findChild(page, "sensorPresenceButton").text, "80 %")
            compare(findChild(page, "sensorAbsenceButton").text, "5 %")
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            mouseClick(findChild(page, "sensorDeleteButton"))
            compare(dialogsFixture.sent()[1],
                    '{"id":20,"com":13,"sen":{"id":0,"st":1,"timeout":10000,"on_br":80,"off_br":5}}')
            // The presence level opens on the bound level; Ok sends it.
            mouseClick(findChild(page, "sensorPresenceButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var slider = DialogHost.openDialogs[1]
            compare(slider.objectName, "sliderPickerDialog")
            tryCompare(slider, "opened", true)
            compare(slider.value, 80)
            compare(slider.title, Loc.s.presenceBrightness)
            mouseClick(findChild(slider.contentItem, "sliderPickerOk"))
            tryCompare(dialogsFixture.sent(), "length", 3)
            compare(dialogsFixture.sent()[2],
                    '{"id":20,"com":13,"sen":{"id":30,"st":1,"timeout":10000,"on_br":80,"off_br":5}}')
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            dialogsFixture.clearSent()

            // The key page, a swipe on (towards the reading direction's end),
            // lists keys and inputs; the choice binds the key.
            var swipe = findChild(d.contentItem, "itemDialogSwipe")
            var dx = (Loc.isRtl ? 0.6 : -0.6) * swipe.width
            mouseDrag(swipe, swipe.width * (Loc.isRtl ? 0.2 : 0.8), swipe.height / 2, dx, 0)
            tryCompare(swipe, "currentIndex", 1)
            var keys = d.pages[1]
            tryVerify(function() { return !swipe.moving && Math.abs(keys.mapToItem(swipe, 0, 0).x) < 1 })
            compare(keys.title, Loc.s.key)
            compare(findChild(keys, "keyChoiceButton").text, Loc.s.noKey)
            mouseClick(findChild(keys, "keyChoiceButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            picker = DialogHost.openDialogs[1]
            tryCompare(picker, "opened", true)
            compare(picker.objectName, "itemSelectorDialog")
            compare(picker.source.count, 1)
            compare(picker.source.keyAt(0), "31")
            mouseClick(findChild(picker.contentItem, "itemSelectorRow31"))
            tryVerify(function() { return dialogsFixture.sent().length === 1 })
            compare(dialogsFixture.sent()[0], '{"id":20,"com":5,"keyId":31}')
            dialogsFixture.report(20, '{"keyId":31}')
            compare(findChild(keys, "keyChoiceButton").text, "Door key")
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var keyDelete = findChild(keys, "keyDeleteButton")
            // Shown with the report; the row lays it out before it is pressed.
            tryVerify(function() { return keyDelete.visible && keyDelete.width > 0 && keyDelete.parent.width > 0 })
            mouseClick(keyDelete)
            compare(dialogsFixture.sent()[1], '{"id":20,"com":5,"keyId":0}')
        }
    }
}
