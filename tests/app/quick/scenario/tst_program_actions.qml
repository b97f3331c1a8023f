import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The action dialogs under real clicks and keys: the item dialog switching
// regions (entries of the other region kept, done only while one exists),
// the remote dialog's list, key pad and its fillers, long and short presses
// and the warning for a key without a code, and the music dialog opening
// its step's editor a moment after opening (not after an early close).
Item {
    id: scene
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: itemsDialog; ItemsThenDialog {} }
    Component { id: remoteDialog; RemoteThenDialog {} }
    Component { id: musicDialog; MusicThenDialog {} }

    SignalSpy { id: savedSpy; signalName: "saved" }

    TestCase {
        name: "ProgramActions"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            actionsFixture.setUp()
            savedSpy.clear()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            savedSpy.target = null
            actionsFixture.tearDown()
        }

        function show(component, json) {
            var d = DialogHost.show(component, anchorItem, {buildingId: actionsFixture.buildingId(), json: json})
            verify(d)
            tryCompare(d, "opened", true)
            savedSpy.target = d
            placement.settle(d.contentItem, 10000)
            return d
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 5000, objectName)
            return d
        }
        function child(parent, name) {
            var c = null
            tryVerify(function() { c = findChild(parent, name); return c !== null && c.visible }, 5000, name)
            return c
        }

        function test_itemsSwitchRegions() {
            var d = show(itemsDialog, '{"items":[{"id":12,"st":1}],"type":4,"delay":0}')
            verify(modelTester.watch(d.editor.itemRows))
            var done = findChild(d, "itemsThenDone")
            verify(done.visible)
            // Only the first region's on/off item; the blind is never listed.
            compare(d.editor.itemRows.count, 1)
            verify(findChild(d.contentItem, "itemsThenRow_13") === null)
            var check = child(d.contentItem, "itemsThenCheck_11")
            verify(!check.checked)
            verify(!child(d.contentItem, "itemsThenState_11_1").enabled)
            mouseClick(check)
            tryCompare(check, "checked", true)
            var on = child(d.contentItem, "itemsThenState_11_1")
            tryCompare(on, "enabled", true)
            mouseClick(on)
            tryCompare(on, "checked", true)

            // The other region by the keyboard on the drop-down.
            var box = child(d.contentItem, "itemsThenRegion")
            box.forceActiveFocus()
            keyClick(Qt.Key_Down)
            tryCompare(d.editor, "regionId", 2)
            placement.settle(d.contentItem, 10000)
            var kitchen = child(d.contentItem, "itemsThenCheck_12")
            verify(kitchen.checked)
            verify(child(d.contentItem, "itemsThenState_12_1").checked)
            mouseClick(kitchen)
            tryCompare(kitchen, "checked", false)
            // The first region's entry keeps the done button.
            verify(done.visible)
            box.forceActiveFocus()
            keyClick(Qt.Key_Up)
            tryCompare(d.editor, "regionId", 1)
            placement.settle(d.contentItem, 10000)
            verify(child(d.contentItem, "itemsThenState_11_1").checked)
            mouseClick(child(d.contentItem, "itemsThenCheck_11"))
            tryCompare(done, "visible", false)
            mouseClick(child(d.contentItem, "itemsThenCheck_11"))
            tryCompare(done, "visible", true)
            waitForRendering(d.contentItem)
            mouseClick(done)
            tryCompare(savedSpy, "count", 1)
            compare(JSON.parse(savedSpy.signalArguments[0][0]).items, [{id: 11, st: 0}])
            compare(modelTester.resets(d.editor.itemRows), 0)
        }

        function test_remotePadLongAndShort() {
            var d = show(remoteDialog,
                         '{"remoteId":"","remoteName":"","remoteButtonName":"","command":null,"type":7,"delay":0}')
            compare(d.title, "Remote code execution")
            // The air conditioner is not offered.
            compare(d.editor.remotes.count, 1)
            mouseClick(child(d.contentItem, "remoteThenRemote_9001"))
            tryCompare(d, "title", "Living TV")
            verify(!findChild(d, "remoteThenDone").visible)
            placement.settle(d.contentItem, 10000)

            // Flexes 4 and 4 centred: a filler of 2 columns on each side.
            var pad = child(d.contentItem, "remoteThenPad")
            var power = child(d.contentItem, "remoteThenCell_0_0")
            var mute = child(d.contentItem, "remoteThenCell_0_1")
            fuzzyCompare(power.width, pad.width * 4 / 12, 2)
            fuzzyCompare(Math.min(power.x, mute.x), pad.width * 2 / 12, 2)

            var powerKey = child(power, "remoteKey_Power_0")
            mousePress(powerKey)
            tryVerify(function() { return d.editor.hasCommand }, 3000)
            mouseRelease(powerKey)
            var line = child(d.contentItem, "remoteThenChosen")
            compare(line.text, "Power selected in long press mode")
            compare(JSON.parse(d.editor.json).command.duration, 3000)

            mouseClick(powerKey)
            tryCompare(line, "text", "Power selected in short press mode")
            // Nothing was sent: the action is only chosen.
            compare(actionsFixture.sent().length, 0)

            // A key without a code: a warning, the key chosen before stays.
            mouseClick(child(mute, "remoteKey_Mute_0"))
            var warning = newest("remoteThenWarning")
            compare(warning.title, "Warning")
            warning.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(line.text, "Power selected in short press mode")

            // Back to the list keeps the key; delete removes it and the buttons.
            mouseClick(child(d, "remoteThenBack"))
            tryCompare(d, "title", "Remote code execution")
            verify(d.editor.hasCommand)
            mouseClick(child(d, "remoteThenDelete"))
            tryCompare(findChild(d, "remoteThenDone"), "visible", false)
            compare(savedSpy.count, 0)
        }

        function test_musicOpensTheStepEditor_data() {
            return [{tag: "after its delay", closeEarly: false}, {tag: "not after an early close", closeEarly: true}]
        }
        function test_musicOpensTheStepEditor(data) {
            var step = '{"id":50,"playState":2,"dir":"/1:","playMode":0,"shuffle":0,"port":1,"onlineMusics":[]}'
            var d = DialogHost.show(musicDialog, anchorItem, {buildingId: actionsFixture.buildingId(), openDelay: 150,
                                                               json: '{"type":6,"delay":0,"music":' + step + '}'})
            savedSpy.target = d
            if (data.closeEarly) {
                d.close()
                wait(400)
                compare(DialogHost.openDialogs.length, 0)
                return
            }
            var editor = newest("scenarioMusicPlayerDialog")
            compare(editor.playerId, 50)
            compare(editor.title, "فرمان پخش صوت")
            mouseClick(child(editor, "musicStepDone"))
            tryCompare(savedSpy, "count", 1)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            compare(JSON.parse(savedSpy.signalArguments[0][0]).music.id, 50)
        }
    }
}
