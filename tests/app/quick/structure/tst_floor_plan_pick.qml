import QtQuick
import QtTest
import Quorvel

// Picking a floor plan in the floor dialog: the pick button asks the picker
// for a file (real click); a file that is no picture is named as such and
// the save sends nothing; a picture is named by its file name.
Item {
    id: scene
    width: 800
    height: 600

    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: floorDialog; FloorEditDialog {} }
    StructureEditorModel { id: editor; buildingId: 7 }

    TestCase {
        name: "FloorPlanPick"
        when: windowShown

        function init() {
            regionFixture.setUp(true)
            editor.reload()
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            regionFixture.tearDown()
        }

        function test_pick_data() {
            return [{tag: "no picture", file: planFiles.notPicture(), problem: "notPicture",
                     text: Loc.s.structurePlanNotPicture},
                    {tag: "picture", file: planFiles.picture(), problem: "",
                     text: Loc.s.structurePlanPicked + "plan.png"}]
        }
        function test_pick(data) {
            var d = DialogHost.show(floorDialog, anchorItem, {editor: editor, floorId: 101, name: "Ground"})
            tryCompare(d, "opened", true)
            d.picker.useSystemDialog = false
            var label = findChild(d.contentItem, "floorPlanText")
            compare(label.visible, false)

            var pick = findChild(d.contentItem, "floorPickPlan")
            placement.settle(pick, 10000)
            mouseClick(pick)
            compare(d.picker.requests, 1)
            d.picker.choose(data.file)
            compare(d.planProblem, data.problem)
            tryCompare(label, "visible", true)
            compare(label.text, data.text)
            compare(label.color, data.problem.length > 0 ? Theme.danger : Theme.textColor)

            if (data.problem.length > 0) {
                // Refused here: the save does not start.
                mouseClick(findChild(d.contentItem, "floorSave"))
                compare(d.busy, false)
                verify(d.opened)
            }
        }
    }
}
