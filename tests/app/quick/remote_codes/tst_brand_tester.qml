import QtQuick
import QtTest
import Quorvel

// The brand tester against the cloud emulator with real clicks: the power
// key alternates the air conditioner's off and on test codes, "Not Worked"
// steps frames by list position up to "Sorry", the picker jumps to a frame,
// "Worked" closes and reports the frame's buttons only when they arrived
// (a failed fetch stays and says so), and the access buttons follow the
// frame's editing access, and none of the database's tools is an
// employee's. In Persian, English and Arabic.
Item {
    id: root
    width: 800
    height: 700
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    // The answers of the dialogs below, as the last one gave them.
    property var reported: null
    property var chosen: []
    property var picked: null

    Component {
        id: tester
        IRBrandTesterDialog {
            onDone: (buttons, frame, isAC) => { root.reported = {buttons: buttons, frame: frame, isAC: isAC} }
        }
    }
    Component {
        id: addInfrared
        AddIRRemoteDialog {
            onSelected: (choice, type) => { root.chosen = root.chosen.concat([choice + type]) }
        }
    }
    Component {
        id: brands
        IRRemoteBrandSelectorDialog {
            onSelected: brand => { root.picked = brand }
        }
    }
    Component {
        id: airConditioner
        AddACRemoteDialog {}
    }

    TestCase {
        name: "BrandTester"
        when: windowShown

        function init() {
            root.reported = null
            root.chosen = []
            root.picked = null
            verify(remoteCodesFixture.start())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            remoteCodesFixture.stop()
            Loc.setLanguage("fa")
        }
        function lastDialog() {
            var open = DialogHost.openDialogs
            return open.length > 0 ? open[open.length - 1] : null
        }
        function waitForDialog(objectName) {
            var dialog = null
            tryVerify(function() {
                dialog = lastDialog()
                return dialog !== null && dialog.objectName === objectName && dialog.opened
            }, 10000, "dialog " + objectName)
            return dialog
        }
        function find(dialog, name) {
            var item = null
            tryVerify(function() {
                item = findChild(dialog.contentItem, name)
                return item !== null
            })
            return item
        }
        function click(dialog, name) {
            var item = find(dialog, name)
            tryVerify(function() { return item.visible && item.enabled })
            // A row shown just now is laid out at its next polish.
            for (var p = item; p; p = p.parent)
                waitForItemPolished(p)
            mouseClick(item)
        }
        function openTester(brand) {
            DialogHost.show(tester, root, {brand: brand, transmitter: remoteCodesFixture.transmitter()})
            var d = waitForDialog("irBrandTesterDialog")
            tryVerify(function() { return !d.session.loading }, 10000)
            return d
        }
        function languages() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}, {tag: "ar", language: "ar"}]
        }

        function test_airConditionerPowerAndWorked_data() { return languages() }
        function test_airConditionerPowerAndWorked(data) {
            Loc.setLanguage(data.language)
            var d = openTester({id: 12, name: "Frosta", device_id: 9})
            compare(find(d, "testerCounter").text, "1" + " از " + "1")
            compare(find(d, "testerFrame").text, "FR-1")
            for (var i = 0; i < 3; ++i)
                click(d, "testerPower")
            var sent = remoteCodesFixture.sent()
            compare(sent.length, 3)
            verify(sent[0] !== sent[1])
            compare(sent[0], sent[2])

            click(d, "testerWorked")
            tryVerify(function() { return root.reported !== null }, 10000)
            compare(root.reported.buttons.length, 18)
            compare(root.reported.frame.id, 31)
            verify(root.reported.isAC)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_failedButtonFetchStays_data() { return languages() }
        function test_failedButtonFetchStays(data) {
            Loc.setLanguage(data.language)
            var d = openTester({id: 13, name: "Brokenco", device_id: 1})
            click(d, "testerWorked")
            tryVerify(function() { return remoteCodesFixture.requests("/api/remotes/getButtons") === 1 }, 10000)
            tryVerify(function() { return !d.session.loading }, 10000)
            verify(d.opened)
            verify(root.reported === null)
            // A reply without "msg" "ok" is no success either.
            verify(remoteCodesFixture.override("/api/remotes/getButtons", 200, '{"msg":"error","buttons":[]}'))
            click(d, "testerWorked")
            tryVerify(function() { return remoteCodesFixture.requests("/api/remotes/getButtons") === 2 }, 10000)
            tryVerify(function() { return !d.session.loading }, 10000)
            verify(d.opened)
            verify(root.reported === null)
        }

        function test_framesStepByPosition_data() { return languages() }
        function test_framesStepByPosition(data) {
            Loc.setLanguage(data.language)
            // Frames in reply order 22, 21: stepping by id would skip frame 21.
            verify(remoteCodesFixture.override("/api/remotes/getFrames", 200,
                '{"msg":"ok","frames":[{"id":22,"name":"TL-200"},{"id":21,"name":"TL-100"},{"id":40,"name":"TL-050"}],'
                + '"testButtons":[{"frame_id":21,"name":"Power","data":"1, 2","frequency":38000}]}'))
            var d = openTester({id: 11, name: "Tela", device_id: 1})
            compare(find(d, "testerFrame").text, "TL-200")
            verify(find(d, "testerNoPower").visible)
            click(d, "testerNotWorked")
            tryCompare(find(d, "testerFrame"), "text", "TL-100")
            compare(find(d, "testerCounter").text, "2" + " از " + "3")
            verify(find(d, "testerPower").visible)
            click(d, "testerNotWorked")
            tryCompare(find(d, "testerFrame"), "text", "TL-050")
            click(d, "testerNotWorked")
            var sorry = waitForDialog("detailsDialog")
            compare(sorry.title, Loc.s.rcSorry)
            sorry.close()
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(find(d, "testerCounter").text, "3" + " از " + "3")

            // The picker jumps to a frame; the counter is its position.
            click(d, "testerFrame")
            var picker = waitForDialog("pickerDialog")
            var row = findChild(picker.contentItem, "pickerRow1")
            tryVerify(function() { return row !== null && row.visible })
            waitForItemPolished(row)
            mouseClick(row)
            tryCompare(find(d, "testerFrame"), "text", "TL-100")
            compare(find(d, "testerCounter").text, "2" + " از " + "3")

            // An open picker follows the frames: renamed in place, one added.
            verify(modelTester.watch(d.session.frames))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            click(d, "testerFrame")
            picker = waitForDialog("pickerDialog")
            var renamed = null
            tryVerify(function() { renamed = findChild(picker.contentItem, "pickerRow1"); return renamed !== null })
            d.session.show({frames: [{id: 22, name: "TL-200"}, {id: 21, name: "TL-100 B"}, {id: 40, name: "TL-050"},
                                     {id: 41, name: "TL-060"}], testButtons: []})
            compare(findChild(picker.contentItem, "pickerRow1"), renamed)
            compare(renamed.text, "TL-100 B")
            var added = null
            tryVerify(function() { added = findChild(picker.contentItem, "pickerRow3"); return added !== null && added.visible })
            compare(added.text, "TL-060")
            compare(modelTester.resets(d.session.frames), 0)
            waitForItemPolished(added)
            mouseClick(added)
            tryCompare(find(d, "testerFrame"), "text", "TL-060")
            compare(find(d, "testerCounter").text, "4" + " از " + "4")
        }

        function test_editingAccess_data() { return languages() }
        function test_editingAccess(data) {
            Loc.setLanguage(data.language)
            verify(remoteCodesFixture.setClock("2026-03-05 12:00:00"))
            var d = openTester({id: 12, name: "Frosta", device_id: 9})
            var edit = find(d, "testerEdit")
            verify(edit.visible)
            verify(!edit.enabled)
            verify(!find(d, "testerDisabledAccess").enabled)
            click(d, "testerActiveAccess")
            tryVerify(function() { return edit.enabled }, 10000)
            verify(!find(d, "testerActiveAccess").enabled)
            // A refused close keeps the access open.
            verify(remoteCodesFixture.override("/api/remotes/inactiveEditingAccess/31", 200, '{"msg":"no"}'))
            click(d, "testerDisabledAccess")
            tryVerify(function() { return remoteCodesFixture.requests("/api/remotes/inactiveEditingAccess/31") === 1 }, 10000)
            wait(0)
            verify(edit.enabled)
            click(d, "testerDisabledAccess")
            tryVerify(function() { return !edit.enabled }, 10000)
        }

        function test_brandEditorLearnsAndSaves_data() { return languages() }
        function test_brandEditorLearnsAndSaves(data) {
            Loc.setLanguage(data.language)
            var d = openTester({id: 12, name: "Frosta", device_id: 9})
            click(d, "testerActiveAccess")
            tryVerify(function() { return find(d, "testerEdit").enabled }, 10000)
            click(d, "testerEdit")
            var e = waitForDialog("irACBrandEditor")
            compare(e.session.buttons.length, 18)
            verify(find(e, "editorPowerDone").visible)

            // The fan mode at speed 1, swing off: one record, at 16 degrees.
            var fanButton = find(e, "editorFan3_1")
            click(e, "editorFan3_1")
            var l = waitForDialog("irACBrandLearner")
            verify(remoteCodesFixture.capture(3, 5)) // before Start: ignored
            compare(l.session.learned.length, 0)
            click(l, "learnerStart")
            // A code text over 512 characters pauses until understood.
            verify(remoteCodesFixture.capture(200, 1234))
            var notice = waitForDialog("detailsDialog")
            compare(notice.title, Loc.s.rcReceiveError)
            verify(l.session.paused)
            var understand = findChild(notice.contentItem, "detailsUnderstand")
            if (understand) {
                waitForItemPolished(understand)
                mouseClick(understand)
            } else {
                notice.understood()
                notice.close()
            }
            tryVerify(function() { return !l.session.paused })
            tryVerify(function() { return lastDialog() === l })
            verify(remoteCodesFixture.capture(3, 7))
            tryVerify(function() { return find(l, "learnerFinished").visible })
            click(l, "learnerSave")
            tryVerify(function() { return lastDialog() === e })
            tryVerify(function() { return fanButton.exists })

            // The off code captured again replaces the "Power" record.
            click(e, "editorPower")
            verify(e.session.capturingPower)
            verify(remoteCodesFixture.capture(2, 9))
            tryVerify(function() { return !e.session.capturingPower })

            // A refused save keeps the editor open; an accepted one closes it.
            verify(remoteCodesFixture.override("/api/remotes/setButtons/31", 200, '{"msg":"later"}'))
            click(e, "editorSave")
            tryVerify(function() { return remoteCodesFixture.requests("/api/remotes/setButtons/31") === 1 }, 10000)
            wait(0)
            verify(e.opened)
            click(e, "editorSave")
            tryVerify(function() { return !e.opened }, 10000)
            var body = JSON.parse(remoteCodesFixture.lastBody("/api/remotes/setButtons/31"))
            compare(body.insert_list.length, 1)
            compare(body.insert_list[0].name, "f_f_1_16")
            compare(body.insert_list[0].data, "7, 7, 7")
            compare(body.update_list.length, 18)
            verify(body.delete_list === undefined)
            var power = body.update_list.filter(function(u) { return u.data === "9, 9" })
            compare(power.length, 1)
            tryVerify(function() { return remoteCodesFixture.requests("/api/remotes/getFrames") >= 3 }, 10000)
        }

        function test_addFromDatabase_data() { return languages() }
        function test_addFromDatabase(data) {
            Loc.setLanguage(data.language)
            DialogHost.show(addInfrared, root, {buildingId: 1, transmitter: remoteCodesFixture.transmitter()})
            var a = waitForDialog("addIRRemoteDialog")
            verify(modelTester.watch(a.devicesList.devices))
            tryVerify(function() { return !a.devicesList.loading }, 10000)
            verify(a.devicesList.devices.count > 0)
            compare(modelTester.resets(a.devicesList.devices), 0)
            click(a, "device0")
            compare(root.chosen, ["1IR"])
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })

            DialogHost.show(brands, root, {deviceId: 1})
            var b = waitForDialog("irBrandSelectorDialog")
            verify(modelTester.watch(b.brandsList.brands))
            tryVerify(function() { return !b.brandsList.loading }, 10000)
            compare(b.brandsList.brands.count, 2)
            compare(modelTester.resets(b.brandsList.brands), 0)
            click(b, "brand1")
            compare(root.picked.name, "Brokenco")
        }

        // The database's tools are the administrator's: an employee sees no
        // "Add brand" among the brands, and in the tester neither the frame's
        // add button nor its editing access, though editing itself stays.
        function test_databaseToolsByRole_data() { return languages() }
        function test_databaseToolsByRole(data) {
            Loc.setLanguage(data.language)
            // The employee first, then the same session as administrator: the
            // buttons are there to be hidden.
            var roles = [{role: "employee", tools: false}, {role: "admin", tools: true}]
            for (var r = 0; r < roles.length; ++r) {
                verify(remoteCodesFixture.setRole(roles[r].role))
                DialogHost.show(brands, root, {deviceId: 1})
                var b = waitForDialog("irBrandSelectorDialog")
                tryVerify(function() { return !b.brandsList.loading }, 10000)
                compare(b.brandsList.brands.count, 2)
                var add = findChild(b, "addBrand")
                verify(add)
                compare(add.visible, roles[r].tools, roles[r].role + " add brand")
                b.close()
                tryVerify(function() { return DialogHost.openDialogs.length === 0 })

                var d = openTester({id: 12, name: "Frosta", device_id: 9})
                var frame = findChild(d, "testerAddFrame")
                verify(frame)
                compare(frame.visible, roles[r].tools, roles[r].role + " add frame")
                compare(find(d, "testerActiveAccess").visible, roles[r].tools, roles[r].role + " access")
                verify(find(d, "testerEdit").visible)
                d.close()
                tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            }
        }

        function test_teachAirConditioner_data() { return languages() }
        function test_teachAirConditioner(data) {
            Loc.setLanguage(data.language)
            DialogHost.show(airConditioner, root, {buildingId: 1, name: "AC", transmitter: remoteCodesFixture.transmitter()})
            var w = waitForDialog("addACRemoteDialog")
            verify(!find(w, "wizardDone").visible)
            verify(remoteCodesFixture.capture(2, 1)) // before the fan speed: filed nowhere
            click(w, "wizardMode1")
            click(w, "wizardFan0")
            verify(w.session.learning)
            compare(find(w, "wizardText").text, Loc.s.rcPowerOffHint)
            for (var i = 0; i < 2; ++i)
                verify(remoteCodesFixture.capture(4, 10 + i))
            compare(find(w, "wizardText").text, Loc.s.rcSetTemperature.arg(17))
            verify(find(w, "wizardDone").visible)
            for (var t = 17; t <= 32; ++t)
                verify(remoteCodesFixture.capture(4, t))
            compare(w.session.step, 5)
            verify(!w.session.learning)
            compare(remoteCodesFixture.storedRemote("AC"), "")
            click(w, "wizardDone")
            tryVerify(function() { return !w.opened })
            compare(remoteCodesFixture.storedRemote("AC"), "1|9|2|17")
        }
    }
}
