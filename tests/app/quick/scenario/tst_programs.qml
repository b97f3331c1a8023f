import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The program list, the new-program steps, the editor and the kind
// selectors under real clicks and keys, against a board emulator: the list
// in numeric order, switches that wait for the board's answer, a delete
// followed by a list request 3 s later (held clock), the steps writing one
// file (and none when closed early), the editor's done and close, and the
// cards a building's items allow.
Item {
    id: scene
    width: 900
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: listDialog; SmartScenarioDialog {} }
    Component { id: conditionSelector; ConditionSelectorDialog {} }
    Component { id: thenSelector; ThenSelectorDialog {} }
    Component { id: cardsMaker; ProgramKindCards {} }
    Component { id: editorMaker; ProgramEditor {} }
    Component {
        id: gridMaker
        ProgramKindGrid { width: 390; height: 600 }
    }

    readonly property string keyTrigger: '{"type":5,"id":0,"st":true,"ksTime":0}'
    function program(id, name, active, triggers, actionDelay) {
        return {id: id, name: name, index: 0, delay: 0, active: active, triggers: triggers || [], conditions: [],
                thenList: [{id: 4, mode: 1, type: 3, delay: actionDelay || 0}],
                repeat: {mode: 0, repeatType: 0, everySomeDays: 1, timeout: 0, days: 0, dateList: [], from: 0,
                         to: 0, interval: 0, startTime: 0}}
    }

    TestCase {
        name: "Programs"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            programFixture.tearDown()
        }

        function start(items, programs) {
            verify(programFixture.start(items, JSON.stringify(programs || [])), programFixture.error())
        }
        function newest(objectName) {
            var d = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                d = open.length ? open[open.length - 1] : null
                return d !== null && d.objectName === objectName && d.opened
            }, 5000, objectName + " " + DialogHost.openDialogs.map(function(x) { return x.objectName + ":" + x.opened }))
            return d
        }
        function child(d, name) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, name); return c !== null && c.visible }, 5000, name)
            return c
        }
        function openList(count) {
            var d = DialogHost.show(listDialog, anchorItem, {buildingId: programFixture.buildingId()})
            verify(d)
            tryCompare(d, "opened", true)
            tryCompare(d.programs, "count", count, 5000)
            return d
        }
        function keys(model) {
            var out = []
            for (var i = 0; i < model.count; ++i)
                out.push(model.keyAt(i))
            return out
        }

        function test_listIsInNumericOrder() {
            start("empty", [program("1000", "late", 1), program("abc", "named", 1), program("999", "early", 0),
                            program("5", "first", 2)])
            var d = openList(4)
            compare(keys(d.programs), ["5", "999", "1000", "abc"])
            // A program that ran a moment ago is on.
            verify(child(d, "programSwitch_5").checked)
            verify(!child(d, "programSwitch_999").checked)
            compare(findChild(child(d, "programRow_5"), "programStatus").text, Loc.s.programStatusJustRun)
        }

        function test_switchWaitsForTheBoardsAnswer() {
            start("empty", [program("1700000500", "p", 0)])
            var d = openList(1)
            var sw = child(d, "programSwitch_1700000500")
            verify(!sw.checked)
            mouseClick(sw)
            // Not moved by the press.
            verify(!sw.checked)
            tryVerify(function() { return programFixture.received("COMM_BR_CHANGE_SMART_SCENE_STATE").length === 1 })
            var body = JSON.parse(programFixture.received("COMM_BR_CHANGE_SMART_SCENE_STATE")[0])
            compare([body.id, body.active], [1700000500, 1])
            tryVerify(function() { return sw.checked }, 5000)
        }

        function test_deleteAsksThenListsAgainAfterThreeSeconds() {
            start("empty", [program("7", "gone", 1), program("8", "kept", 1)])
            var d = openList(2)
            verify(modelTester.watch(d.programs))
            programFixture.holdDelay(3000)
            var before = programFixture.received("COMM_BR_GET_SMART_SCENES").length
            mouseClick(child(d, "programDelete_7"))
            var ask = newest("confirmationDialog")
            compare(findChild(ask.contentItem, "confirmationText").text, "Are you sure to delete?")
            mouseClick(findChild(ask.contentItem, "confirmationOk"))
            tryVerify(function() { return programFixture.received("COMM_FTP_DELETE_FILES").length === 1 })
            compare(JSON.parse(programFixture.received("COMM_FTP_DELETE_FILES")[0]).files, ["7"])
            // Still shown until the list is asked for again.
            compare(programFixture.waiting(3000), 1)
            wait(100)
            compare(programFixture.received("COMM_BR_GET_SMART_SCENES").length, before)
            compare(keys(d.programs), ["7", "8"])
            // The wait shows until the board's list is in.
            verify(child(d, "programsBusy").visible)
            programFixture.runDue(3000)
            tryVerify(function() { return programFixture.received("COMM_BR_GET_SMART_SCENES").length === before + 1 })
            tryCompare(d.programs, "count", 1, 5000)
            compare(keys(d.programs), ["8"])
            tryCompare(d.programs, "busy", false, 5000)
            verify(!findChild(d.contentItem, "programsBusy").visible)
            compare(modelTester.resets(d.programs), 0)
        }

        function test_deleteAnsweredNoKeepsTheProgram() {
            start("empty", [program("7", "kept", 1)])
            var d = openList(1)
            mouseClick(child(d, "programDelete_7"))
            var ask = newest("confirmationDialog")
            mouseClick(findChild(ask.contentItem, "confirmationCancel"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            wait(200)
            compare(programFixture.received("COMM_FTP_DELETE_FILES").length, 0)
        }

        function nameStep(d, name) {
            mouseClick(child(d, "programsAdd"))
            var rename = newest("programNameStep")
            var field = findChild(rename.contentItem, "renameField")
            mouseClick(field)
            for (var i = 0; i < name.length; ++i)
                keyClick(name[i])
            mouseClick(findChild(rename, "renameConfirm"))
        }

        function chooseItemAction(act) {
            // A tap outside does not end the step.
            mouseClick(scene, 2, 2)
            verify(act.opened)
            mouseClick(child(act, "itemsThenCheck_101"))
            var done = findChild(act, "itemsThenDone")
            tryVerify(function() { return done.visible })
            waitForRendering(act.contentItem)
            mouseClick(done)
        }

        function test_wizardWritesOneFile() {
            start("full", [])
            var d = openList(0)
            nameStep(d, "wake")
            var cs = newest("conditionSelectorDialog")
            compare(cs.title, "If one of the following conditions occurred")
            mouseClick(child(cs, "programKind_1"))
            var trig = newest("timeConditionDialog")
            mouseClick(findChild(trig, "timeConditionDone"))
            var ts = newest("thenSelectorDialog")
            mouseClick(child(ts, "programKind_4"))
            chooseItemAction(newest("itemsThenDialog"))
            var rep = newest("repeatDialog")
            compare(programFixture.stored().length, 0)
            mouseClick(findChild(rep, "repeatDone"))
            tryVerify(function() { return programFixture.stored().length === 1 }, 5000)
            verify(programFixture.stored()[0].indexOf("/0:/SmartScenes/") === 0)
            tryCompare(d.programs, "count", 1, 5000)
            compare(d.programs.value(0, "name"), "wake")
            tryVerify(function() { return programFixture.snackbars().length === 1 }, 5000)
            compare(programFixture.snackbars(), ["Programs|Program wake saved successfully"])
            wait(200)
            compare(programFixture.stored().length, 1)
        }

        // The board's first data frame of the file is lost: the list shows
        // its wait until the board has sent the file again and the editor
        // opens.
        function test_readingAFileShowsItsWait() {
            start("empty", [program("42", "night", 0, [JSON.parse(scene.keyTrigger)])])
            var d = openList(1)
            verify(!findChild(d.contentItem, "programsBusy").visible)
            verify(programFixture.loseOnce("out", "COMM_FTP_FILE_DATA"))
            mouseClick(child(d, "programRow_42"))
            tryVerify(function() { return programFixture.lost("COMM_FTP_FILE_DATA") === 1 }, 5000)
            verify(d.programs.busy)
            verify(findChild(d.contentItem, "programsBusy").visible)
            compare(DialogHost.openDialogs.length, 1)
            var e = newest("smartScenarioViewDialog")
            tryCompare(e.editor, "programId", "42")
            tryCompare(d.programs, "busy", false, 5000)
            verify(!findChild(d.contentItem, "programsBusy").visible)
        }

        // The steps' save waits for the board: the board misses the file's
        // first data frame and asks again; the list shows its wait until the
        // file is stored, then the confirmation.
        function test_wizardSaveShowsItsWait() {
            start("full", [])
            var d = openList(0)
            nameStep(d, "wake")
            mouseClick(child(newest("conditionSelectorDialog"), "programKind_1"))
            mouseClick(findChild(newest("timeConditionDialog"), "timeConditionDone"))
            mouseClick(child(newest("thenSelectorDialog"), "programKind_4"))
            chooseItemAction(newest("itemsThenDialog"))
            var rep = newest("repeatDialog")
            verify(!d.programs.busy)
            verify(programFixture.loseOnce("in", "COMM_FTP_FILE_DATA"))
            mouseClick(findChild(rep, "repeatDone"))
            tryVerify(function() { return programFixture.lost("COMM_FTP_FILE_DATA") === 1 }, 5000)
            verify(d.programs.busy)
            verify(findChild(d.contentItem, "programsBusy").visible)
            compare(programFixture.stored().length, 0)
            compare(programFixture.snackbars().length, 0)
            tryVerify(function() { return programFixture.stored().length === 1 }, 10000)
            tryVerify(function() { return programFixture.snackbars().length === 1 }, 5000)
            compare(programFixture.snackbars(), ["Programs|Program wake saved successfully"])
            tryCompare(d.programs, "busy", false, 5000)
            verify(!findChild(d.contentItem, "programsBusy").visible)
        }

        function test_wizardClosedEarlyWritesNothing_data() {
            return [{tag: "at its name", step: 0}, {tag: "at the trigger", step: 1},
                    {tag: "at the repetition", step: 2}]
        }
        function test_wizardClosedEarlyWritesNothing(data) {
            start("full", [])
            var d = openList(0)
            if (data.step === 0) {
                mouseClick(child(d, "programsAdd"))
                newest("programNameStep")
                keyClick(Qt.Key_Escape)
            } else {
                nameStep(d, "x")
                var cs = newest("conditionSelectorDialog")
                if (data.step === 1) {
                    // A tap outside does not end the step; Escape does.
                    mouseClick(scene, 2, 2)
                    verify(cs.opened)
                    keyClick(Qt.Key_Escape)
                } else {
                    mouseClick(child(cs, "programKind_1"))
                    mouseClick(findChild(newest("timeConditionDialog"), "timeConditionDone"))
                    mouseClick(child(newest("thenSelectorDialog"), "programKind_4"))
                    chooseItemAction(newest("itemsThenDialog"))
                    newest("repeatDialog")
                    keyClick(Qt.Key_Escape)
                }
            }
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            wait(300)
            compare(programFixture.stored().length, 0)
            compare(programFixture.received("COMM_FTP_START").length, 0)
            compare(d.programs.count, 0)
        }

        function openEditor(d, key) {
            mouseClick(child(d, "programRow_" + key))
            var e = newest("smartScenarioViewDialog")
            tryCompare(e.editor, "programId", key)
            return e
        }

        function test_editorCloseRestoresADeletedTrigger() {
            start("empty", [program("42", "night", 0, [JSON.parse(scene.keyTrigger)])])
            var d = openList(1)
            var e = openEditor(d, "42")
            compare(e.title, "night")
            verify(child(e, "programEditorStatus").visible)
            compare(e.editor.triggers.count, 1)
            verify(modelTester.watch(e.editor.triggers))
            verify(!findChild(e.contentItem, "programAddTrigger").visible)
            // A row does nothing in view mode.
            mouseClick(child(e, "programTrigger_0"))
            wait(100)
            compare(DialogHost.openDialogs.length, 2)
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            verify(!findChild(e.contentItem, "programEditorStatus").visible)
            verify(child(e, "programAddTrigger").visible)
            waitForItemPolished(e.contentItem)
            waitForRendering(e.contentItem)
            mouseClick(findChild(child(e, "programTrigger_0"), "programRecordDelete"))
            mouseClick(findChild(newest("confirmationDialog").contentItem, "confirmationOk"))
            tryCompare(e.editor.triggers, "count", 0)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            waitForRendering(e.contentItem)
            mouseClick(findChild(e, "programClose"))
            tryCompare(e.editor, "editMode", false, 5000)
            compare(e.editor.triggers.count, 1)
            compare(modelTester.resets(e.editor.triggers), 0)
            compare(programFixture.stored().length, 0)
        }

        function test_editorDoneWritesAndTurnsOn() {
            start("empty", [program("42", "night", 0, [JSON.parse(scene.keyTrigger)])])
            var d = openList(1)
            var e = openEditor(d, "42")
            verify(!findChild(e, "programEditorSwitch").checked)
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            mouseClick(child(e, "programAddCondition"))
            var cs = newest("conditionSelectorDialog")
            compare(cs.title, "and one of the following conditions occurred")
            mouseClick(child(cs, "programKind_1"))
            mouseClick(findChild(newest("timeConditionDialog"), "timeConditionDone"))
            tryCompare(e.editor.conditions, "count", 1)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            waitForRendering(e.contentItem)
            mouseClick(findChild(e, "programDone"))
            tryCompare(e.editor, "editMode", false, 5000)
            // The emulator's log line may follow its answer.
            tryVerify(function() { return programFixture.stored().length === 1 }, 5000)
            compare(programFixture.stored(), ["/0:/SmartScenes/42"])
            compare(e.editor.status, "Program is ready to run")
            verify(findChild(e, "programEditorSwitch").checked)
            tryVerify(function() { return programFixture.snackbars().length === 1 }, 5000)
            compare(programFixture.snackbars(), ["Programs|Program night saved successfully"])
        }

        function turn(wheel, steps) {
            mouseClick(wheel)
            for (var i = 0; i < Math.abs(steps); ++i)
                keyClick(steps > 0 ? Qt.Key_Down : Qt.Key_Up)
        }
        function rowText(e, name) {
            return findChild(child(e, name), "programRecordText").text
        }

        // A program built by presses: a 07:30 trigger, a temperature range
        // and a light; saved, its rows and days read, and read back.
        function test_buildSaveAndReopen() {
            var p = program("42", "night", 0, [])
            p.repeat.repeatType = 2
            p.repeat.days = 31
            start("full", [p])
            var d = openList(1)
            var e = openEditor(d, "42")
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            waitForRendering(e.contentItem)

            mouseClick(child(e, "programAddTrigger"))
            mouseClick(child(newest("conditionSelectorDialog"), "programKind_1"))
            var t = newest("timeConditionDialog")
            placement.settle(t.contentItem, 10000)
            mouseClick(child(t, "timePoint1"))
            var picker = newest("timeConditionPickerDialog")
            placement.settle(picker.contentItem, 10000)
            turn(child(picker, "timeHourWheel"), 7)
            turn(child(picker, "timeMinuteWheel"), 30)
            tryCompare(picker.editor, "pickerMinutes", 30)
            mouseClick(findChild(picker, "timePickerDone"))
            tryVerify(function() { return DialogHost.openDialogs.length === 3 })
            tryCompare(child(t, "timePoint1"), "text", "7 : 30")
            waitForRendering(t.contentItem)
            mouseClick(findChild(t, "timeConditionDone"))
            tryCompare(e.editor.triggers, "count", 1)

            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            waitForRendering(e.contentItem)
            mouseClick(child(e, "programAddCondition"))
            mouseClick(child(newest("conditionSelectorDialog"), "programKind_10"))
            var th = newest("thermostatConditionDialog")
            placement.settle(th.contentItem, 10000)
            // "Between" shows both bounds at once.
            compare(th.editor.compare, 3)
            tryVerify(function() { return findChild(th.contentItem, "thermostatWhole2").opacity === 1 })
            mouseClick(findChild(th, "thermostatConditionDone"))
            tryCompare(e.editor.conditions, "count", 1)

            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            waitForRendering(e.contentItem)
            mouseClick(child(e, "programAddAction"))
            mouseClick(child(newest("thenSelectorDialog"), "programKind_4"))
            var act = newest("itemsThenDialog")
            mouseClick(child(act, "itemsThenCheck_101"))
            var actDone = findChild(act, "itemsThenDone")
            tryVerify(function() { return actDone.visible })
            waitForRendering(act.contentItem)
            mouseClick(actDone)
            tryCompare(e.editor.actions, "count", 2)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            waitForRendering(e.contentItem)

            mouseClick(findChild(e, "programDone"))
            tryCompare(e.editor, "editMode", false, 5000)
            tryVerify(function() { return programFixture.snackbars().length === 1 }, 5000)
            compare(programFixture.snackbars(), ["Programs|Program night saved successfully"])
            function rows() {
                return [rowText(e, "programTrigger_0"), rowText(e, "programCondition_0"), rowText(e, "programAction_1")]
            }
            var shown = rows()
            compare(shown[0], " 7 : 30")
            verify(shown[1].indexOf("temperature between 20.0 degree and 30.0 degree") >= 0, shown[1])
            verify(shown[2].indexOf("Item 101") >= 0, shown[2])
            compare(child(e, "programRepeatWeekDays").days, 31)

            // Read back from the board: the same rows.
            e.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            tryVerify(function() { return programFixture.stored().length === 1 }, 5000)
            e = openEditor(d, "42")
            tryCompare(e.editor.triggers, "count", 1, 5000)
            compare(rows(), shown)
        }

        // A kind this client has no dialog for says so and stays as it is.
        function test_unknownKindsCannotBeEdited_data() {
            return [{tag: "trigger of a newer board", row: "programTrigger_0"},
                    {tag: "action of a type past 8", row: "programAction_1"}]
        }
        function test_unknownKindsCannotBeEdited(data) {
            var p = program("42", "night", 1, [{type: 77, future: true}])
            p.thenList.push({type: 30, what: "new", delay: 0})
            start("empty", [p])
            var d = openList(1)
            var e = openEditor(d, "42")
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            waitForRendering(e.contentItem)
            var row = child(e, data.row)
            verify(findChild(row, "programRecordLocked").visible)
            var before = e.editor.record(data.row === "programTrigger_0" ? 0 : 2, data.row === "programTrigger_0" ? 0 : 1)
            mouseClick(row)
            tryVerify(function() { return programFixture.snackbars().length === 1 })
            compare(programFixture.snackbars(), ["|This entry cannot be edited here"])
            compare(DialogHost.openDialogs.length, 2)
            compare(e.editor.record(data.row === "programTrigger_0" ? 0 : 2, data.row === "programTrigger_0" ? 0 : 1), before)
        }

        // A board that refuses the file: the editor says so and keeps the
        // edits in edit mode.
        function test_editorRefusedSaveSaysSo() {
            programFixture.refuseWrites()
            start("empty", [program("42", "night", 0, [JSON.parse(scene.keyTrigger)])])
            var d = openList(1)
            var e = openEditor(d, "42")
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            waitForRendering(e.contentItem)
            mouseClick(findChild(e, "programDone"))
            tryVerify(function() { return programFixture.snackbars().length === 1 }, 5000)
            compare(programFixture.snackbars(), ["Programs|Program night was not saved"])
            verify(e.editor.editMode)
            verify(!e.editor.busy)
            compare(programFixture.stored().length, 0)
        }

        // Days of the week show as the strip, not as the rule's name.
        function test_editorShowsTheWeekDays() {
            var p = program("42", "night", 1, [JSON.parse(scene.keyTrigger)])
            p.repeat.repeatType = 2
            p.repeat.days = 31
            start("empty", [p])
            var d = openList(1)
            var e = openEditor(d, "42")
            var strip = child(e, "programRepeatWeekDays")
            compare(strip.days, 31)
            verify(!findChild(e.contentItem, "programRepeatDay").visible)
            // Sunday (bit 0) is on, Friday (bit 5) is off.
            compare(findChild(strip, "weekDay_1").selected, true)
            compare(findChild(strip, "weekDay_6").selected, false)
            compare(findChild(strip, "weekDay_0").selected, false)
        }

        // The wait's clear button shows only for a wait; a rename may leave
        // the name empty.
        function test_editorClearsAWaitAndTakesAnEmptyName() {
            start("empty", [program("42", "night", 1, [], 5000)])
            var d = openList(1)
            var e = openEditor(d, "42")
            mouseClick(findChild(e, "programEdit"))
            tryCompare(e.editor, "editMode", true)
            waitForRendering(e.contentItem)
            var row = child(e, "programAction_0")
            var clear = findChild(row, "programClearDelay")
            verify(clear.visible)
            // The wait stands in front of the action's own line.
            verify(findChild(row, "programRecordText").text.startsWith("After 5 Second "),
                   findChild(row, "programRecordText").text)
            mouseClick(clear)
            compare(e.editor.delayOf(0), 0)
            tryVerify(function() { return !clear.visible })
            mouseClick(findChild(e, "programRename"))
            var rename = newest("renameDialog")
            var field = findChild(rename.contentItem, "renameField")
            compare(field.text, "night")
            mouseClick(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
            mouseClick(findChild(rename, "renameConfirm"))
            tryCompare(e, "title", "")
            // Nothing goes to the board before done.
            compare(programFixture.stored().length, 0)
        }

        function test_editorSize() {
            var e = createTemporaryObject(editorMaker, scene)
            compare(e.dialogSize(Qt.size(1200, 900)), Qt.size(450, 800))
            compare(e.dialogSize(Qt.size(400, 600)), Qt.size(400, 600))
        }

        function cardTypes(items, actions, trigger) {
            var c = createTemporaryObject(cardsMaker, scene, {actions: actions, trigger: trigger,
                                                              buildingId: programFixture.buildingId()})
            var out = []
            for (var i = 0; i < c.count; ++i)
                out.push(c.value(i, "type"))
            return out
        }

        function test_selectorCards_data() {
            return [
                {tag: "empty, trigger", items: "empty", actions: false, trigger: true, want: [1]},
                {tag: "empty, action", items: "empty", actions: true, trigger: true, want: [4]},
                {tag: "full, trigger", items: "full", actions: false, trigger: true,
                 want: [1, 3, 5, 9, 7, 6, 10, 8, 12, 13, 14]},
                {tag: "full, condition", items: "full", actions: false, trigger: false,
                 want: [1, 3, 5, 9, 7, 6, 10, 12, 13, 14]},
                {tag: "full, action", items: "full", actions: true, trigger: true, want: [1, 2, 5, 4, 3, 6, 8, 7]},
                // Items of a region the user may not open name nothing.
                {tag: "closed, trigger", items: "closed", actions: false, trigger: true, want: [1]},
                {tag: "closed, action", items: "closed", actions: true, trigger: true, want: [1, 4]},
            ]
        }
        function test_selectorCards(data) {
            start(data.items, [])
            compare(cardTypes(data.items, data.actions, data.trigger), data.want)
        }

        function test_selectorsShowTheirCards() {
            start("empty", [])
            var cs = DialogHost.show(conditionSelector, anchorItem, {buildingId: programFixture.buildingId(), trigger: true})
            tryCompare(cs, "opened", true)
            compare(child(cs, "programKindTitle_1").text, "Time")
            keyClick(Qt.Key_Escape)
            var ts = DialogHost.show(thenSelector, anchorItem, {buildingId: programFixture.buildingId()})
            tryCompare(ts, "opened", true)
            compare(child(ts, "programKindTitle_4").text, "Item status change")
        }

        function test_columns_data() {
            return [{tag: "399", width: 399, columns: 2}, {tag: "400", width: 400, columns: 3}]
        }
        function test_columns(data) {
            start("full", [])
            var cards = createTemporaryObject(cardsMaker, scene, {actions: true, buildingId: programFixture.buildingId()})
            var grid = createTemporaryObject(gridMaker, scene, {cards: cards, windowWidth: data.width})
            compare(grid.columns, data.columns)
            waitForItemPolished(grid)
            var third = findChild(grid, "programKind_5")
            var first = findChild(grid, "programKind_1")
            verify(third && first)
            var y3 = third.mapToItem(grid, 0, 0).y
            var y1 = first.mapToItem(grid, 0, 0).y
            compare(y3 === y1, data.columns === 3)
        }
    }
}
