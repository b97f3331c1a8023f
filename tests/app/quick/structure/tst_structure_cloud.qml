import QtQuick
import QtTest
import Quorvel

// The structure editor against the cloud emulator, under real presses and
// keys: the General tab's pencil leads to it; a floor's "add region" asks the
// name, makes the region on the server and opens its dialog, where a tap
// places it and the place is stored.
Item {
    id: scene
    width: 1000
    height: 800

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: settingsDialog; BuildingSettingsDialog {} }
    Component {
        id: pageComponent
        BuildingManagerPage {
            width: scene.width
            height: scene.height
            buildingId: 1
        }
    }

    TestCase {
        name: "StructureCloud"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(settingsFixture.start(), settingsFixture.error())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            settingsFixture.tearDown()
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
        function child(parentItem, name) {
            var c = null
            tryVerify(function() { c = findChild(parentItem, name); return c !== null && c.visible }, 10000, name)
            return c
        }

        function test_pencilOpensEditor() {
            var d = DialogHost.show(settingsDialog, anchorItem, {buildingId: 1})
            tryCompare(d, "opened", true)
            mouseClick(child(d, "structureEditButton"))
            tryCompare(Router, "current", "/buildingManager")
        }

        function test_addRegion() {
            var page = createTemporaryObject(pageComponent, scene)
            verify(page)
            mouseClick(child(page, "structureTab1"))
            tryCompare(page, "tab", 1)
            mouseClick(child(page, "addRegion_102"))
            var add = newest("structureRegionDialog")
            compare(add.title, Loc.s.structureAddRegion)
            var field = child(add.contentItem, "regionNameField")
            mouseClick(field)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_P)
            keyClick(Qt.Key_A)
            mouseClick(child(add.contentItem, "regionSave"))
            tryVerify(function() { return settingsFixture.requests("/api/building/regions/store") === 1 }, 10000)
            var sent = JSON.parse(settingsFixture.lastParameters("/api/building/regions/store"))
            compare(sent, {building_id: "1", floor_id: "102", name: "spa", x: "null", y: "null"})

            // The new region's own dialog follows, to place it.
            var placeDialog = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                placeDialog = open.length === 1 ? open[0] : null
                return placeDialog !== null && placeDialog !== add && placeDialog.opened
            }, 10000)
            var newId = placeDialog.regionId
            verify(newId > 204)
            compare(placeDialog.title, Loc.s.structureEditRegion)
            compare(findChild(placeDialog.contentItem, "regionNameField").text, "spa")
            compare(page.editor.regionName(newId), "spa")
            compare(page.editor.regionFloor(newId), 102)
            var plan = child(placeDialog.contentItem, "regionPlacement")
            mouseClick(plan, plan.width / 2, plan.height / 2)
            verify(placeDialog.placed)
            mouseClick(child(placeDialog.contentItem, "regionSave"))
            tryVerify(function() { return settingsFixture.requests("/api/building/regions/store") === 2 }, 10000)
            tryVerify(function() { return DialogHost.openDialogs.length === 0 }, 10000)
            verify(page.editor.regionPlaced(newId))
            sent = JSON.parse(settingsFixture.lastParameters("/api/building/regions/store"))
            compare(sent.id, String(newId))
            verify(sent.x !== "null")
        }
    }
}
