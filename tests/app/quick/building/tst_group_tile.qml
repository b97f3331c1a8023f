import QtQuick
import QtTest
import Quorvel

// The group tile: a tap switches every member the way opposite to the master
// (one command per member, members already there included), a long press
// opens the group's dialog, the thumbnail form leaves both to the view
// around it. In English, Persian and Arabic.
Item {
    id: scene
    width: 600
    height: 500
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: tileComponent
        GroupView {
            x: 20; y: 20
            width: 160; height: 200
            buildingId: 7
            groupId: 40
            name: "Hall group"
            longPressSeconds: 0.3
        }
    }

    TestCase {
        name: "GroupTile"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            regionFixture.setUp(true)
            regionFixture.addRegion(1, "Hall")
            verify(regionFixture.addItem("SW_LIGHT", 12, 1, "Hall light", 1))
            verify(regionFixture.addItem("SW_LIGHT", 13, 2, "Desk light", 1))
            verify(regionFixture.addItem("SW_LIGHT", 14, 3, "Porch light", 1))
            regionFixture.addGroup(40, "Hall group", 13, [12, 13, 14], 1)
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
            Loc.setLanguage("en")
        }

        function test_tapSwitchesTheGroup_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_tapSwitchesTheGroup(data) {
            Loc.setLanguage(data.language)
            // Member 14 is on already; the master is off: every member goes on.
            regionFixture.report(14, '{"st":1}')
            var tile = createTemporaryObject(tileComponent, scene)
            waitForItemPolished(tile)
            compare(findChild(tile, "groupName").text, "Hall group")
            mouseClick(findChild(tile, "groupButton"))
            compare(regionFixture.sent(), ['COMM_BR_SEND_TELEGRAM [{"id":12,"com":2,"st":1}]',
                                           'COMM_BR_SEND_TELEGRAM [{"id":13,"com":2,"st":1}]',
                                           'COMM_BR_SEND_TELEGRAM [{"id":14,"com":2,"st":1}]'])
            // Nothing changes before the master reports.
            compare(findChild(tile, "swlLamp").name, "LampOff")
            regionFixture.report(13, '{"st":1}')
            compare(findChild(tile, "swlLamp").name, "LampOn")
            regionFixture.clearSent()
            mouseClick(findChild(tile, "groupButton"))
            compare(regionFixture.sent(), ['COMM_BR_SEND_TELEGRAM [{"id":12,"com":2,"st":0}]',
                                           'COMM_BR_SEND_TELEGRAM [{"id":13,"com":2,"st":0}]',
                                           'COMM_BR_SEND_TELEGRAM [{"id":14,"com":2,"st":0}]'])
            compare(DialogHost.openDialogs.length, 0)
        }

        function test_longPressOpensTheGroupDialog() {
            var tile = createTemporaryObject(tileComponent, scene)
            waitForItemPolished(tile)
            var button = findChild(tile, "groupButton")
            mousePress(button)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            mouseRelease(button)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "swlDialog")
            compare(d.title, "Hall group")
            compare(d.members.length, 3)
            // The long press switched nothing.
            compare(regionFixture.sent(), [])
        }

        function test_thumbnailLeavesTapsAlone() {
            var tile = createTemporaryObject(tileComponent, scene, {thumbnail: true})
            waitForItemPolished(tile)
            verify(!findChild(tile, "groupName").visible)
            mouseClick(findChild(tile, "groupButton"))
            mousePress(findChild(tile, "groupButton"))
            wait(0)
            mouseRelease(findChild(tile, "groupButton"))
            compare(regionFixture.sent(), [])
            compare(DialogHost.openDialogs.length, 0)
        }

        function test_missingMasterSendsNothing() {
            regionFixture.addGroup(41, "Broken", 77, [12], 1)
            var tile = createTemporaryObject(tileComponent, scene, {groupId: 41})
            waitForItemPolished(tile)
            mouseClick(findChild(tile, "groupButton"))
            compare(regionFixture.sent(), [])
        }
    }
}
