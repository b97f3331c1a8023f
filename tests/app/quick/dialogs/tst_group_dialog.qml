import QtQuick
import QtTest
import Quorvel

// The dialog of an item group: the switched-light dialog for a group of
// lights shows the master and its lamp switches every member, one telegram
// each in the group's order, the way opposite to the master; a group whose
// first member is a dimmer opens the dimmer's dialog. In English, Persian
// and Arabic.
Item {
    id: scene
    width: 1000
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }

    TestCase {
        name: "GroupDialog"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            dialogsFixture.setUp()
            verify(dialogsFixture.addItem("SW_LIGHT", 14, 3, "Porch light"))
            verify(dialogsFixture.addItem("DIM_LIGHT", 20, 4, "Desk dimmer"))
            // Master 13 is not the first member: the dialog shows it all the same.
            dialogsFixture.addGroup(40, "Hall group", 13, [12, 13, 14])
            dialogsFixture.addGroup(41, "Dimmers", 12, [20, 12])
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function openGroup(id) {
            verify(ItemObjects.showGroupDialog(7, id, anchorItem))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            return d
        }

        function test_lightsSwitchTogether_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_lightsSwitchTogether(data) {
            Loc.setLanguage(data.language)
            dialogsFixture.report(13, '{"st":1}')
            var d = openGroup(40)
            compare(d.objectName, "swlDialog")
            compare(d.title, "Hall group")
            compare(d.item.itemId, 13)
            compare(d.members.length, 3)
            // Opening a group's dialog asks the board nothing.
            compare(dialogsFixture.sent(), [])

            var lamp = findChild(d.contentItem, "swlDialogLamp")
            compare(findChild(lamp, "swlLamp").name, "LampOn")
            mouseClick(lamp)
            compare(dialogsFixture.sent(), ['{"id":12,"com":2,"st":0}', '{"id":13,"com":2,"st":0}',
                                            '{"id":14,"com":2,"st":0}'])
            // Only the master's report changes the lamp.
            dialogsFixture.report(12, '{"st":0}')
            compare(findChild(lamp, "swlLamp").name, "LampOn")
            dialogsFixture.report(13, '{"st":0}')
            compare(findChild(lamp, "swlLamp").name, "LampOff")
            dialogsFixture.clearSent()
            mouseClick(lamp)
            compare(dialogsFixture.sent(), ['{"id":12,"com":2,"st":1}', '{"id":13,"com":2,"st":1}',
                                            '{"id":14,"com":2,"st":1}'])
        }

        function test_masterStateOtherThanOneSwitchesOff() {
            // The dialog turns off any state but 0, unlike the tile's tap.
            dialogsFixture.report(13, '{"st":2}')
            var d = openGroup(40)
            mouseClick(findChild(d.contentItem, "swlDialogLamp"))
            compare(dialogsFixture.sent()[1], '{"id":13,"com":2,"st":0}')
        }

        function test_dimmerGroupOpensTheDimmerDialog() {
            var d = openGroup(41)
            compare(d.objectName, "dimmerDialog")
            compare(d.title, "Dimmers")
            compare(d.item.itemId, 12)
            compare(d.members.length, 2)
            compare(dialogsFixture.sent(), [])
        }

        function test_unknownGroupOpensNothing() {
            verify(!ItemObjects.showGroupDialog(7, 99, anchorItem))
            compare(DialogHost.openDialogs.length, 0)
        }
    }
}
