import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The remote editor and its helpers with real taps and typing, in English and
// mirrored in Persian and Arabic: rows added through the layout picker, a
// row's alignment and layers, the checks of the done button, keys learned
// into the editor's copy, radio presets and copies, the icon picker (radio
// remotes' icons first for a radio remote, never the air conditioner's for
// another remote), and the air-conditioner editor. An edit closed without the done button leaves the library as it was.
Item {
    id: scene
    width: 1000
    height: 800
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Item {
        id: anchorItem
        width: 10
        height: 10
    }

    Component {
        id: remoteEditor
        RemoteEditorDialog {}
    }
    Component {
        id: tileEditor
        URRemoteEditDialog {}
    }
    Component {
        id: copier
        IRCopyRemoteDialog {}
    }
    Component {
        id: acEditor
        ACEditDialog {}
    }
    AddRemoteFlow {
        id: adding
        opener: anchorItem
    }

    TestCase {
        name: "RemoteEditor"
        when: windowShown

        readonly property int building: 7

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            remotesFixture.setUp()
            remoteEditorProbe.addRegions(building)
        }
        function cleanup() {
            closeDialogs()
            Loc.setLanguage("en")
            remotesFixture.tearDown()
        }
        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function lastDialog() {
            var open = DialogHost.openDialogs
            return open.length > 0 ? open[open.length - 1] : null
        }
        function waitForDialog(objectName) {
            tryVerify(function() { var d = lastDialog(); return d !== null && d.objectName === objectName }, 5000,
                      objectName)
            var d = lastDialog()
            tryCompare(d, "opened", true)
            waitForItemPolished(d.contentItem)
            return d
        }
        function child(parent, name) {
            var c = findChild(parent, name)
            verify(c, name)
            return c
        }
        function click(parent, name) {
            var c = child(parent, name)
            waitForItemPolished(c)
            mouseClick(c)
        }
        function stored(id) {
            var text = remoteEditorProbe.record(building, id)
            return text === "" ? null : JSON.parse(text)
        }
        function openEditor(props) {
            props.buildingId = building
            DialogHost.show(remoteEditor, anchorItem, props)
            return waitForDialog("remoteEditorDialog")
        }
        function waitForOpen(count, why) {
            tryVerify(function() { return DialogHost.openDialogs.length === count }, 5000,
                      "open dialogs " + count + " " + (why || ""))
        }
        // The list's end (its "Add row" button) in view.
        function showListEnd(editor) {
            var list = child(editor.contentItem, "remoteEditorRows")
            list.positionViewAtEnd()
            waitForItemPolished(list)
        }
        // Every layout of the card as high as it draws at its width, and its
        // keys of a size a finger hits: not a card sized before its cells.
        function verifyCardSized(editor, row) {
            var card = child(editor.contentItem, "remoteEditorRow" + row)
            waitForItemPolished(card)
            var layouts = 0
            var stack = [card]
            while (stack.length > 0) {
                var item = stack.pop()
                if (item.objectName.startsWith("remoteLayout_") && item.visible) {
                    ++layouts
                    verify(item.width > 20, item.objectName + " width " + item.width)
                    compare(item.height, item.heightFor(item.width), item.objectName)
                    verify(item.buttonSize >= 20, item.objectName + " keys " + item.buttonSize)
                }
                for (var i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i])
            }
            verify(layouts > 0, "row " + row + " shows no layout")
        }
        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // ----- The remote editor -----

        function test_rowsLayoutsAndSave_data() { return languages_data() }
        function test_rowsLayoutsAndSave(data) {
            Loc.setLanguage(data.language)
            var before = stored("3100001")
            var editor = openEditor({remoteId: "3100001"})
            compare(editor.session.rows.length, 3)
            var rowModel = editor.session.rowModel
            verify(modelTester.watch(rowModel))
            compare(rowModel.count, 3)
            for (var r = 0; r < 2; ++r)
                verifyCardSized(editor, r)

            // "Add row" offers all fifteen kinds; Power becomes a new centred row.
            showListEnd(editor)
            click(editor.contentItem, "remoteEditorAddRow")
            var picker = waitForDialog("remoteLayoutSelectorDialog")
            compare(picker.offered.length, 15)
            click(picker.contentItem, "layoutChoice_Power")
            waitForOpen(1, "power chosen")
            tryCompare(editor.session, "rowCount", 4)
            compare(editor.session.rows[3].align, "center")
            showListEnd(editor)
            verifyCardSized(editor, 3)

            // The power row holds 2 of 12: its add picker offers what fits in 10.
            child(editor.contentItem, "remoteEditorRows").positionViewAtBeginning()
            waitForItemPolished(editor.contentItem)
            // A change of the first row leaves the second row's card as it is.
            var secondCard = child(editor.contentItem, "remoteEditorRow1")
            click(editor.contentItem, "remoteEditorRowAdd0")
            picker = waitForDialog("remoteLayoutSelectorDialog")
            compare(picker.offered.map(function(o) { return o.type }),
                    ["Power", "Input", "Volume", "Page", "Navigator", "Keypad", "Mute"])
            var choices = child(picker.contentItem, "layoutChoices")
            choices.positionViewAtEnd() // Mute is the last choice
            waitForItemPolished(choices)
            click(picker.contentItem, "layoutChoice_Mute")
            waitForOpen(1, "mute chosen")
            tryVerify(function() { return editor.session.rows[0].layouts.length === 2 })
            compare(child(editor.contentItem, "remoteEditorRow1"), secondCard)
            verifyCardSized(editor, 0)

            // Row settings: "between" is selected; pressing it again keeps it; the
            // start toggle aligns at the start; a layer is removed.
            click(editor.contentItem, "remoteEditorRowSettings0")
            var settings = waitForDialog("irRowSettingDialog")
            compare(settings.selected, 2)
            click(settings.contentItem, "rowAlignToggle2")
            compare(editor.session.rows[0].align, "spaceBetween")
            click(settings.contentItem, "rowAlignToggle0")
            tryCompare(settings, "selected", 0)
            compare(editor.session.rows[0].align, "start")
            click(settings.contentItem, "rowLayerDelete1")
            tryVerify(function() { return editor.session.rows[0].layouts.length === 1 })
            settings.close()

            // Delete the new row; nothing is stored yet.
            waitForOpen(1, "settings closed")
            showListEnd(editor)
            click(editor.contentItem, "remoteEditorRowDelete3")
            tryCompare(editor.session, "rowCount", 3)
            compare(rowModel.count, 3)
            compare(stored("3100001"), before)
            compare(modelTester.resets(rowModel), 0)

            // Keys without code: the done button asks; Cancel keeps the editor.
            click(editor, "remoteEditorDone")
            var ask = waitForDialog("confirmationDialog")
            click(ask.contentItem, "confirmationCancel")
            waitForOpen(1, "cancelled")
            compare(stored("3100001"), before)
            click(editor, "remoteEditorDone")
            ask = waitForDialog("confirmationDialog")
            click(ask.contentItem, "confirmationOk")
            waitForOpen(0)
            var after = stored("3100001")
            compare(after.rows[0].align, "start")
            compare(after.rows.length, 3)
            compare(after.name, "Living TV")
        }

        function test_abandonedEditIsNotStored_data() { return languages_data() }
        function test_abandonedEditIsNotStored(data) {
            Loc.setLanguage(data.language)
            var before = stored("3100001")
            var editor = openEditor({remoteId: "3100001"})
            click(editor.contentItem, "remoteEditorName")
            var rename = waitForDialog("renameDialog")
            typeText("XY")
            click(rename, "renameConfirm")
            waitForOpen(1)
            tryCompare(editor.session, "name", "Living TVXY")
            compare(editor.title, Loc.s.remoteEditTitle)
            click(editor.contentItem, "remoteEditorRegion")
            var regions = waitForDialog("pickerDialog")
            click(regions.contentItem, "pickerRow1")
            tryCompare(editor.session, "regionName", "Kitchen")
            waitForOpen(1)
            // The first row removed: the card below it stays and moves up.
            var rowModel = editor.session.rowModel
            verify(modelTester.watch(rowModel))
            var keyOfSecond = rowModel.keyAt(1)
            var secondCard = child(editor.contentItem, "remoteEditorRow1")
            click(editor.contentItem, "remoteEditorRowDelete0")
            tryCompare(editor.session, "rowCount", 2)
            compare(rowModel.keyAt(0), keyOfSecond)
            tryCompare(secondCard, "index", 0)
            compare(modelTester.resets(rowModel), 0)
            click(editor, "dialogCloseButton")
            waitForOpen(0)
            compare(stored("3100001"), before)

            // Another remote's save carries the library as it was.
            var gate = openEditor({remoteId: "3100002"})
            click(gate, "remoteEditorDone")
            var ask = waitForDialog("confirmationDialog")
            click(ask.contentItem, "confirmationOk")
            waitForOpen(0)
            compare(stored("3100001"), before)
        }

        function test_iconPicker_data() {
            var ir = [1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19]
            return [{tag: "infrared, en", language: "en", remote: "3100001", offered: ir, pick: 16},
                    {tag: "radio, en", language: "en", remote: "3100002", offered: ir.slice().reverse(), pick: 18},
                    {tag: "radio, fa", language: "fa", remote: "3100002", offered: ir.slice().reverse(), pick: 1}]
        }
        function test_iconPicker(data) {
            Loc.setLanguage(data.language)
            var editor = openEditor({remoteId: data.remote})
            click(editor.contentItem, "remoteEditorIcon")
            var picker = waitForDialog("remoteIconSelectorDialog")
            compare(picker.title, Loc.s.remoteSelectIcon)
            compare(picker.offered, data.offered)
            var grid = child(picker.contentItem, "remoteIconGrid")
            // The grid reads in the offered order, three to a row.
            compare(grid.itemAtIndex(0).viewType, data.offered[0])
            compare(grid.itemAtIndex(3).y, grid.itemAtIndex(0).y + grid.cellHeight)
            verify(findChild(picker.contentItem, "remoteIcon9") === null)
            grid.positionViewAtIndex(data.offered.indexOf(data.pick), GridView.Contain)
            click(picker.contentItem, "remoteIcon" + data.pick)
            waitForOpen(1, "icon chosen")
            compare(editor.session.viewType, data.pick)
            // Nor does the editor take the air conditioner's icon another way.
            verify(!editor.session.setViewType(9))
            compare(editor.session.viewType, data.pick)
        }

        function test_noRowsWarns() {
            var before = stored("3100002")
            // Under the name the remote tiles' edit action opens.
            DialogHost.show(tileEditor, anchorItem, {buildingId: building, remoteId: "3100002"})
            var editor = waitForDialog("remoteEditorDialog")
            click(editor.contentItem, "remoteEditorRowDelete0")
            tryCompare(editor.session, "rowCount", 0)
            click(editor, "remoteEditorDone")
            var warning = waitForDialog("detailsDialog")
            compare(child(warning.contentItem, "detailsText").text, Loc.s.remoteAddOneLayer)
            click(warning.contentItem, "detailsUnderstand")
            waitForOpen(1)
            compare(stored("3100002"), before)
        }

        // A key learned in the editor goes into its copy, not the library.
        function test_learnIntoCopy() {
            var before = stored("3100001")
            var editor = openEditor({remoteId: "3100001"})
            remotesFixture.clearSent()
            var key = findChild(editor.contentItem, "remoteKey_Volume_1")
            verify(key)
            waitForItemPolished(key)
            mouseClick(key)
            tryVerify(function() { return remotesFixture.commands().length > 0 })
            remotesFixture.report(30, '{"com":4,"enable":true}')
            var learning = waitForDialog("urRemoteButtonEditDialog")
            remotesFixture.report(30, '{"com":2,"data":{"capturedId":9,"data":[32,223,192,63],"isRaw":false},"append":0,"done":1}')
            tryCompare(child(learning.contentItem, "learningText"), "text", Loc.s.remoteCodeDefined)
            click(learning, "dialogCloseButton")
            waitForOpen(1)
            compare(stored("3100001"), before)
            tryVerify(function() { return editor.session.rows[1].layouts[0].keys[1].hasCode })
            click(editor, "dialogCloseButton")
            waitForOpen(0)
            compare(stored("3100001"), before)
        }

        // ----- Radio presets and copies -----

        function test_radioPreset_data() { return languages_data() }
        function test_radioPreset(data) {
            Loc.setLanguage(data.language)
            var count = remoteEditorProbe.count(building)
            // As the remote list opens it (transmitter and template), or by item id.
            var t = remotesFixture.item(31)
            adding.addRadio(data.language === "ar"
                            ? {buildingId: building, transmitter: t, remoteJson: Remotes.newRemote(building, 31, "x")}
                            : {buildingId: building, itemId: 31})
            var add = waitForDialog("addRFRemoteDialog")
            compare(add.presets.length, 4)
            click(add.contentItem, "radioPreset0")
            var editor = waitForDialog("remoteEditorDialog")
            compare(editor.session.name, Loc.s.remotePresetParkingDoor)
            compare(editor.session.rows.length, 1)
            compare(editor.session.rows[0].align, "center")
            compare(editor.session.rows[0].layouts[0].type, "UpDownDoorWithPause")
            compare(remoteEditorProbe.count(building), count)
            click(editor, "remoteEditorDone")
            var ask = waitForDialog("confirmationDialog")
            click(ask.contentItem, "confirmationOk")
            waitForOpen(0)
            compare(remoteEditorProbe.count(building), count + 1)
        }

        function test_copyRemote_data() { return languages_data() }
        function test_copyRemote(data) {
            Loc.setLanguage(data.language)
            var count = remoteEditorProbe.count(building)
            DialogHost.show(copier, anchorItem, {buildingId: building, itemId: 31, radio: false})
            var copy = waitForDialog("irCopyRemoteDialog")
            verify(modelTester.watch(copy.remotes))
            compare(copy.remotes.count, 1) // the TV; the gate is a radio remote
            compare(copy.remotes.keyAt(0), "3100001")
            copy.remotes.update()
            compare(modelTester.resets(copy.remotes), 0)
            click(copy.contentItem, "remoteTile_3100001")
            var name = waitForDialog("renameDialog")
            compare(name.title, Loc.s.remoteEnterName)
            typeText("Copy")
            click(name, "renameConfirm")
            waitForOpen(0)
            compare(remoteEditorProbe.count(building), count + 1)
            compare(stored("3100001").itemId, 30)
        }

        // ----- The air-conditioner editor -----

        function test_acEditor_data() { return languages_data() }
        function test_acEditor(data) {
            Loc.setLanguage(data.language)
            var before = stored("3100001")
            DialogHost.show(acEditor, anchorItem, {buildingId: building, remoteId: "3100001"})
            var ac = waitForDialog("acEditDialog")
            compare(ac.title, Loc.s.remoteAcEdit + " Living TV")
            click(ac.contentItem, "acEditName")
            var rename = waitForDialog("renameDialog")
            for (var i = 0; i < 9; ++i)
                keyClick(Qt.Key_Backspace)
            click(rename, "renameConfirm")
            waitForOpen(1)
            tryCompare(ac, "title", Loc.s.remoteAcEdit + " ")
            click(ac.contentItem, "acEditRegion")
            var regions = waitForDialog("pickerDialog")
            click(regions.contentItem, "pickerRow1")
            tryCompare(ac.session, "regionId", 2)
            waitForOpen(1)
            // The close control keeps the library as it was.
            click(ac, "dialogCloseButton")
            waitForOpen(0, "ac closed")
            compare(stored("3100001"), before)

            // The done button stores the empty name and the region.
            DialogHost.show(acEditor, anchorItem, {buildingId: building, remoteId: "3100001"})
            ac = waitForDialog("acEditDialog")
            click(ac.contentItem, "acEditName")
            rename = waitForDialog("renameDialog")
            for (i = 0; i < 9; ++i)
                keyClick(Qt.Key_Backspace)
            click(rename, "renameConfirm")
            waitForOpen(1, "renamed")
            tryCompare(ac.session, "name", "")
            click(ac, "acEditDone")
            waitForOpen(0, "ac done")
            compare(stored("3100001").name, "")
        }
    }
}
