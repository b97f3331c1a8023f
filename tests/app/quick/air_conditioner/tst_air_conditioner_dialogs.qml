import QtQuick
import QtTest
import Quorvel

// The air-conditioner control with real input, in every language: a remote
// learned by hand (power off then on, the set temperature stepped and shown
// on the display, extra buttons in the reading direction, a state report
// switching the display off, busy while a long code goes up as a file),
// learning an extra button through its wizard (also on a long press, never
// for a guest),
// and a code-database remote stepping only to states its set holds.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    RemoteTile {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    SignalSpy {
        id: held
        signalName: "pressAndHold"
    }

    Component {
        id: controlView
        ACControl {}
    }

    TestCase {
        name: "AirConditionerDialogs"
        when: windowShown

        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            acFixture.setUp()
        }
        function cleanup() {
            closeDialogs()
            tile.remote = ({})
            tile.transmitter = null
            acFixture.tearDown()
            Loc.setLanguage("en")
        }
        function newest() { return DialogHost.openDialogs[DialogHost.openDialogs.length - 1] }
        function openControl(remoteId) {
            tile.transmitter = acFixture.item(70)
            tile.remote = acFixture.remote(remoteId)
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = newest()
            compare(d.objectName, "acDialog")
            tryCompare(d, "opened", true)
            return d
        }
        function press(d, name) {
            var b = findChild(d.contentItem, name)
            verify(b, name)
            verify(b.visible, name + " visible")
            waitForItemPolished(b)
            mouseClick(b)
        }
        function sceneX(item) { return item.mapToItem(null, 0, 0).x }
        function setPoint(d) { return findChild(d.contentItem, "acLcdSetPoint").text }

        function test_singleMode_data() { return languages_data() }
        function test_singleMode(data) {
            Loc.setLanguage(data.language)
            var d = openControl("3100001")
            // The unit's state is asked once.
            compare(acFixture.sent(), ['{"id":70,"com":1,"remoteId":3100001}'])
            compare(d.title, "Bedroom AC")
            compare(setPoint(d), "16")
            verify(!findChild(d.contentItem, "acModeButton").visible)

            // Power: the off code with st 0, then the on code with st 1.
            press(d, "acPower")
            compare(setPoint(d), "OFF")
            verify(!findChild(d.contentItem, "acLcdUnitColumn").visible)
            press(d, "acIncrease")      // nothing while off
            press(d, "acPower")
            press(d, "acIncrease")
            press(d, "acIncrease")
            press(d, "acDecrease")
            compare(setPoint(d), "17")
            compare(acFixture.codes(), ["1/1/0/16/0/0", "2/1/0/16/1/0", "101/1/0/17/1/0", "102/1/0/18/1/0",
                                        "101/1/0/17/1/0"])

            // Extra button 1 sends its own state; the display stays.
            press(d, "acNumber1")
            compare(acFixture.codes()[5], "51/4/2/25/1/0")
            compare(setPoint(d), "17")

            // The extra buttons follow the reading direction; the display does not turn.
            var one = findChild(d.contentItem, "acNumber1")
            var four = findChild(d.contentItem, "acNumber4")
            if (Loc.isRtl)
                verify(sceneX(one) < sceneX(four))
            else
                verify(sceneX(four) < sceneX(one))
            verify(sceneX(findChild(d.contentItem, "acLcdModeCool")) < sceneX(findChild(d.contentItem, "acLcdModeHeat")))

            // A state report: heat, fan 2, 22 degrees, switched off; room 27.
            acFixture.report('{"id":70,"com":1,"temperature":26.2,"ac":{"valid":true,"temp":22,"mode":4,"fan":2,"st":true,"on":false}}')
            compare(setPoint(d), "OFF")
            compare(findChild(d.contentItem, "acLcdRealTempText").text, "27 °c")
            press(d, "acIncrease") // blocked while off
            compare(acFixture.codes().length, 6)
            acFixture.report('{"id":70,"com":1,"ac":{"valid":true,"temp":22,"mode":4,"fan":2,"on":true}}')
            compare(setPoint(d), "22")
            // A report not marked valid changes nothing.
            acFixture.report('{"id":70,"com":1,"ac":{"valid":false,"temp":30,"mode":1,"fan":0}}')
            compare(setPoint(d), "22")
        }

        function test_everyOpenControlHearsReports() {
            // Two controls of one transmitter: a report reaches both, and
            // one that was closed is no longer called.
            var buildingId = acFixture.item(70).buildingId
            var first = controlView.createObject(scene, {buildingId: buildingId, remoteId: "3100001"})
            var second = controlView.createObject(scene, {buildingId: buildingId, remoteId: "3100001"})
            verify(first.open())
            verify(second.open())
            acFixture.report('{"id":70,"com":1,"ac":{"valid":true,"temp":22,"mode":4,"fan":2,"on":true}}')
            compare(first.temperature, 22)
            compare(second.temperature, 22)
            first.destroy()
            wait(1)
            acFixture.report('{"id":70,"com":1,"ac":{"valid":true,"temp":25,"mode":4,"fan":2,"on":true}}')
            compare(second.temperature, 25)
            second.destroy()
        }

        function test_busyUntilTheCodeIsHandedOn() {
            acFixture.holdUploads()
            var d = openControl("3100001")
            var control = findChild(d, "acControl")
            verify(control)
            // Extra button 3 holds a long raw code: busy until its upload ends.
            press(d, "acNumber3")
            verify(control.busy)
            compare(acFixture.codes(), [])
            press(d, "acPower")
            press(d, "acIncrease")
            compare(setPoint(d), "16")
            verify(!control.off)
            // A tap on another extra button still sends.
            press(d, "acNumber1")
            compare(acFixture.codes(), ["51/4/2/25/1/0"])
            compare(acFixture.finishUploads(), 1)
            verify(!control.busy)
            press(d, "acPower")
            compare(acFixture.codes(), ["51/4/2/25/1/0", "1/1/0/16/0/0"])
        }

        function test_learnExtraButton_data() { return languages_data() }
        function test_learnExtraButton(data) {
            Loc.setLanguage(data.language)
            var d = openControl("3100001")
            acFixture.clearSent()
            // Button 2 has no code: its learning opens and learn mode goes on.
            press(d, "acNumber2")
            tryVerify(function() { return newest().objectName === "addACRemoteButtonDialog" })
            var w = newest()
            tryCompare(w, "opened", true)
            compare(acFixture.sent(), ['{"id":70,"com":4,"type":1,"code":0,"enable":true,"deepLearn":false}'])
            compare(acFixture.codes(), [])
            acFixture.report('{"id":70,"com":4,"enable":true}')
            verify(!findChild(w, "acLearnDone").visible)

            press(w, "acLearnMode4")
            press(w, "acLearnFan2")
            press(w, "acLearnTempUp")
            press(w, "acLearnTempUp")
            press(w, "acLearnTempUp")
            press(w, "acLearnTempDown")
            compare(findChild(w.contentItem, "acLearnTemp").text, "18")
            press(w, "acLearnNextTemp")
            // A capture while the unit is off is not filed.
            acFixture.report('{"id":70,"com":2,"data":{"capturedId":1,"data":[5]},"append":0,"done":1}')
            press(w, "acLearnNextPower")
            acFixture.report('{"id":70,"com":2,"data":{"capturedId":2,"data":[77,78]},"append":0,"done":1}')
            tryVerify(function() { return findChild(w, "acLearnDone").visible })
            verify(findChild(w.contentItem, "acLearnDoneText").visible)
            mouseClick(findChild(w, "acLearnDone"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            // Learn mode off; the library holds the new button; a tap sends it.
            verify(acFixture.sent().indexOf('{"id":70,"com":4,"type":1,"code":0,"enable":false,"deepLearn":false}') >= 0)
            compare(acFixture.buttons("3100001"), [[1, 4, 2, 25, 51], [3, 2, 1, 20, 53], [2, 4, 2, 18, 77]])
            press(d, "acNumber2")
            compare(acFixture.codes(), ["77/4/2/18/1/0"])
        }

        function test_learningClosedKeepsTheOldButton() {
            var d = openControl("3100001")
            var one = findChild(d.contentItem, "acNumber1")
            // Learning button 1 again, closed before a code arrives.
            d.learnButton(1)
            tryVerify(function() { return newest().objectName === "addACRemoteButtonDialog" })
            var w = newest()
            tryCompare(w, "opened", true)
            acFixture.report('{"id":70,"com":4,"enable":true}')
            press(w, "acLearnMode1")
            w.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(acFixture.buttons("3100001"), [[1, 4, 2, 25, 51], [3, 2, 1, 20, 53]])
            // A capture after closing is not filed anywhere.
            acFixture.report('{"id":70,"com":2,"data":{"capturedId":3,"data":[9]},"append":0,"done":1}')
            compare(acFixture.buttons("3100001"), [[1, 4, 2, 25, 51], [3, 2, 1, 20, 53]])
        }

        // A real long press on extra button 2, which has no code: the user's
        // opens its learning (once: the release is no tap), a guest's opens
        // nothing and puts the transmitter in no learn mode.
        function test_longPressLearns_data() {
            var rows = []
            var languages = languages_data()
            for (var i = 0; i < languages.length; ++i) {
                rows.push({tag: "user " + languages[i].tag, language: languages[i].language, guest: false})
                rows.push({tag: "guest " + languages[i].tag, language: languages[i].language, guest: true})
            }
            return rows
        }
        function test_longPressLearns(data) {
            Loc.setLanguage(data.language)
            acFixture.setGuest(data.guest)
            var d = openControl("3100001")
            acFixture.clearSent()
            var two = findChild(d.contentItem, "acNumber2")
            verify(two)
            waitForItemPolished(two)
            acFixture.setPressAndHoldInterval(100)
            held.clear()
            held.target = two
            mousePress(two)
            held.wait(3000)
            mouseRelease(two)
            held.target = null
            if (data.guest) {
                compare(DialogHost.openDialogs.length, 1)
                compare(acFixture.sent(), [])
                return
            }
            tryVerify(function() { return newest().objectName === "addACRemoteButtonDialog" })
            compare(DialogHost.openDialogs.length, 2)
            tryCompare(newest(), "opened", true)
            compare(acFixture.sent(), ['{"id":70,"com":4,"type":1,"code":0,"enable":true,"deepLearn":false}'])
            compare(acFixture.codes(), [])
        }

        function test_multiMode_data() { return languages_data() }
        function test_multiMode(data) {
            Loc.setLanguage(data.language)
            var d = openControl("3100002")
            compare(acFixture.sent(), ['{"id":70,"com":1,"remoteId":3100002}'])
            verify(!findChild(d.contentItem, "acNumber1").visible)
            compare(setPoint(d), "18")
            // 18 -> 20 -> 24, then nothing; down to 20.
            press(d, "acIncrease")
            press(d, "acIncrease")
            press(d, "acIncrease")
            press(d, "acDecrease")
            compare(setPoint(d), "20")
            // Mode: heat, then round to cool (no unknown, auto or dry code at 20).
            press(d, "acModeButton")
            press(d, "acModeButton")
            // Swing on has a code at cool 20; the only fan speed sends nothing.
            press(d, "acSwingButton")
            press(d, "acFanButton")
            verify(findChild(d.contentItem, "acLcdSwing").color === Theme.onSurface)
            // Off sends the set's off code with st 0.
            press(d, "acPower")
            compare(acFixture.codes(), ["2/1/0/20/1/0", "3/1/0/24/1/0", "2/1/0/20/1/0", "4/4/0/20/1/0",
                                        "2/1/0/20/1/0", "5/1/0/20/1/1", "6/1/0/20/0/1"])
            compare(setPoint(d), "OFF")
        }
    }
}
