import QtQuick
import QtTest
import Quorvel

// The LED strip and the stair light with real presses, against the board
// emulator: a tap switches the strip; the range picker's buttons keep one
// pixel between the ends; the program editor adds, copies and deletes steps
// through its buttons and the row picker, refuses a repetition count of 0,
// and closes only after the board has stored the program (a failed upload
// keeps it open with the program); the stair's configuration refuses a step
// count that is no number. In English, Persian and Arabic.
Item {
    id: scene
    width: 1000
    height: 800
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
    // What the range picker answered, as "start-end".
    property var ranges: []
    Component {
        id: rangePicker
        PixelRangePickerDialog {
            onResult: r => scene.ranges.push(r.start + "-" + r.end)
        }
    }
    Component {
        id: programEditor
        PixelProgramEditor {}
    }
    Component {
        id: stairConfig
        StairConfigDialog {}
    }

    TestCase {
        name: "Pixel"
        when: windowShown

        function initTestCase() {
            verify(pixelFixture.start(), pixelFixture.error())
        }

        function cleanupTestCase() {
            tile.item = null
            pixelFixture.tearDown()
            Loc.setLanguage("en")
        }

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("en")
        }

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function waitForDialog(name) {
            var found = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                for (var i = open.length - 1; i >= 0; --i)
                    if (open[i].objectName === name && open[i].opened) {
                        found = open[i]
                        return true
                    }
                return false
            }, 5000, "no " + name)
            return found
        }

        function child(dialog, name) {
            var c = null
            tryVerify(function() { c = findChild(dialog.contentItem, name); return c !== null && c.visible })
            // A control just shown is placed by its parent's next polish.
            waitForItemPolished(c.parent)
            waitForItemPolished(c)
            return c
        }

        function typeInto(name, text) {
            var rename = waitForDialog("renameDialog")
            var field = findChild(rename.contentItem, "renameField")
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            mouseClick(findChild(rename.contentItem, "renameConfirm"))
            tryVerify(function() { return !rename.visible })
        }

        function test_tapSwitchesTheStrip_data() { return languages() }
        function test_tapSwitchesTheStrip(data) {
            Loc.setLanguage(data.language)
            tile.item = pixelFixture.item(57)
            var wasOn = tile.item.state.on
            var before = pixelFixture.sent().length
            mouseClick(tile)
            tryVerify(function() { return pixelFixture.sent().length === before + 1 }, 5000)
            var packet = JSON.parse(pixelFixture.sent()[before])
            compare(packet.id, 57)
            compare(packet.com, 2)
            compare(packet.st, wasOn ? 0 : 1)
            tryVerify(function() { return tile.item.state.on === !wasOn }, 5000)
        }

        function test_rangePicker_data() { return languages() }
        function test_rangePicker(data) {
            Loc.setLanguage(data.language)
            scene.ranges = []
            var answers = scene.ranges
            DialogHost.show(rangePicker, anchorItem, {lowerLimit: 0, upperLimit: 9, start: 2, end: 3})
            var d = waitForDialog("pixelRangePicker")
            mouseClick(child(d, "pixelStartPlus"))    // next to the end: nothing
            mouseClick(child(d, "pixelEndMinus"))     // next to the start: nothing
            compare(child(d, "pixelStartText").text, "2")
            compare(child(d, "pixelEndText").text, "3")
            mouseClick(child(d, "pixelEndPlus"))
            mouseClick(child(d, "pixelStartMinus"))
            mouseClick(child(d, "pixelStartMinus"))
            mouseClick(child(d, "pixelStartMinus"))   // at the lower limit: nothing
            compare(child(d, "pixelStartText").text, "0")
            compare(child(d, "pixelEndText").text, "4")
            mouseClick(child(d, "pixelRangeDone"))
            tryCompare(answers, "length", 1)
            compare(answers[0], "0-4")
        }

        function openEditor(name, id) {
            var program = LedStrips.newProgram(pixelFixture.item(57), name)
            if (id !== undefined)
                program.id = id
            DialogHost.show(programEditor, anchorItem, {item: pixelFixture.item(57), program: program})
            return waitForDialog("pixelProgramEditor")
        }

        function addStepOnRow(editor, rowIndex) {
            mouseClick(child(editor, "pixelEditorAddEffect"))
            var picker = waitForDialog("pickerDialog")
            verify(modelTester.watch(picker.model))
            var row = null
            tryVerify(function() { row = findChild(picker.contentItem, "pickerRow" + rowIndex); return row !== null })
            mouseClick(row)
            tryVerify(function() { return !picker.visible })
        }

        function test_editorSteps_data() { return languages() }
        function test_editorSteps(data) {
            Loc.setLanguage(data.language)
            var editor = openEditor("Evening")
            addStepOnRow(editor, 1)
            var step = child(editor, "pixelEditorStep_1_0")
            compare(editor.program.rows.length, 1)
            // A new step spans the row from its first to its last pixel.
            compare(editor.program.rows[0].min, 10)
            compare(editor.program.rows[0].max, 29)
            compare(editor.program.rows[0].rId, 2)
            mouseClick(findChild(step, "pixelStepDirection"))
            compare(editor.program.rows[0].dir, 1)
            mouseClick(findChild(step, "pixelStepCopy"))
            tryCompare(editor.program.rows, "length", 2)
            compare(editor.program.rows[1].dir, 1)
            var copy = child(editor, "pixelEditorStep_1_1")
            // The copy lies below the fold: the wheel brings it up.
            var del = findChild(copy, "pixelStepDelete")
            var flick = findChild(editor.contentItem, "pixelEditorFlick")
            tryVerify(function() {
                if (flick.moving)
                    return false
                if (del.mapToItem(scene, 0, del.height).y <= scene.height)
                    return true
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
                return false
            }, 5000)
            mouseClick(del)
            tryCompare(editor.program.rows, "length", 1)
            // A repetition count of 0 is refused and changes nothing.
            mouseClick(child(editor, "pixelEditorRepeat"))
            compare(editor.program.repeat, true)
            mouseClick(child(editor, "pixelEditorRepetitions"))
            typeInto("renameDialog", "0")
            compare(editor.program.rc, -1)
            mouseClick(child(editor, "pixelEditorRepetitions"))
            typeInto("renameDialog", "3")
            compare(editor.program.rc, 3)
        }

        function test_editorClosesOnlyWhenStored() {
            // The strip's program list the dialogs show, kept while it changes.
            var programs = LedStrips.programs(pixelFixture.item(57))
            verify(modelTester.watch(programs))
            var editor = openEditor("Evening", "35")
            addStepOnRow(editor, 0)
            mouseClick(child(editor, "pixelEditorSave"))
            tryVerify(function() { return !editor.visible }, 10000)
            verify(pixelFixture.stored().indexOf("/0:/Pixel_57/35") >= 0)
            // The board lists it afterwards.
            tryVerify(function() {
                var list = pixelFixture.item(57).state.programs
                for (var i = 0; i < list.length; ++i)
                    if (list[i].id === "35")
                        return true
                return false
            }, 5000)
            // ... and so does the keyed list, by a row of its own.
            tryVerify(function() { return programs.indexOf("35") >= 0 })
            compare(programs.labelOf("35"), "Evening")
            compare(modelTester.resets(programs), 0)
        }

        function test_failedUploadKeepsTheEditor() {
            var editor = openEditor("Broken", "../x")
            addStepOnRow(editor, 0)
            mouseClick(child(editor, "pixelEditorSave"))
            tryVerify(function() {
                var shown = pixelFixture.snackbars()
                return shown.length > 0 && shown[shown.length - 1].indexOf("Broken") >= 0
            }, 10000)
            verify(editor.visible)
            compare(editor.program.rows.length, 1)
            verify(child(editor, "pixelEditorSave").enabled)
        }

        // The stair dialog: the brightness runs left to right in every
        // language and the effects keep their Persian names in every language.
        function test_stairDialog_data() { return languages() }
        function test_stairDialog(data) {
            Loc.setLanguage(data.language)
            tile.item = pixelFixture.item(61)
            mousePress(tile)
            var d = waitForDialog("stairDialog")
            mouseRelease(tile)
            tryVerify(function() { return d.s !== null }, 5000)
            var level = child(d, "stairLevel")
            LedStrips.sendLevel(d.item, 90)
            tryCompare(level, "value", 90, 5000)
            compare(level.mirrored, false)
            // Near the top the thumb stands at the right.
            var handle = level.handle
            var c = handle.mapToItem(level, handle.width / 2, handle.height / 2)
            verify(c.x > level.width / 2, "thumb at " + c.x)
            // Dragged to the left, the level falls and is sent on release.
            var before = pixelFixture.sent().length
            mousePress(level, c.x, c.y)
            for (var i = 1; i <= 5; ++i)
                mouseMove(level, c.x - level.availableWidth * 0.08 * i, c.y)
            mouseRelease(level, c.x - level.availableWidth * 0.4, c.y)
            tryVerify(function() { return pixelFixture.sent().length > before }, 5000)
            var packet = JSON.parse(pixelFixture.sent()[before])
            compare(packet.id, 61)
            verify(packet.br < 90 && packet.br > 20, "br " + packet.br)

            // The effect row and its picker: "افکت n" whatever the language.
            var effect = child(d, "ledEffect")
            compare(effect.text, "افکت 1")
            mouseClick(effect)
            var picker = waitForDialog("pickerDialog")
            var row = null
            tryVerify(function() { row = findChild(picker.contentItem, "pickerRow3"); return row !== null })
            compare(row.text, "افکت 4")
            compare(picker.model.count, 8)
            picker.close()
        }

        function test_stairCountRefusesText_data() { return languages() }
        function test_stairCountRefusesText(data) {
            Loc.setLanguage(data.language)
            DialogHost.show(stairConfig, anchorItem, {item: pixelFixture.item(60)})
            var d = waitForDialog("stairConfigDialog")
            compare(d.config.stairCount, 5)
            mouseClick(child(d, "stairConfig_stairCount"))
            typeInto("renameDialog", "x")
            compare(d.config.stairCount, 5)
            mouseClick(child(d, "stairConfig_stairCount"))
            typeInto("renameDialog", "7")
            compare(d.config.stairCount, 7)
        }
    }
}
