import QtQuick
import QtTest
import Quorvel

// Every invokable of the view models that hands QML an object it keeps, called
// from a script as the views call it: the object is kept by C++ (a parent or
// C++ ownership), so a garbage collection, with the deferred deletes after it,
// leaves it alive for the next use. A model whose invokable is not listed here
// fails the test, so a new one is checked too.
Item {
    id: scene
    width: 800
    height: 600

    Item { id: opener; width: 10; height: 10 }
    Component { id: noticeDialog; NoticeDialog {} }

    Component { id: musicPage; MusicPage { buildingId: 1; itemId: 112 } }
    Component { id: regionMusic; RegionMusic { buildingId: 1; regionId: 202 } }
    Component { id: securityAccess; SecurityAccess { buildingId: 1 } }
    Component { id: securityPanel; SecurityPanel { buildingId: 1; securityId: 119 } }
    Component { id: remoteSession; RemoteEditorSession { buildingId: 1 } }
    Component { id: structureModel; StructureEditorModel { buildingId: 1 } }
    Component { id: cameraModel; CameraTabModel { buildingId: 1 } }
    Component { id: buildingModel; BuildingPageModel {} }

    TestCase {
        name: "InvokableOwnership"
        when: windowShown

        function initTestCase() {
            Loc.setLanguage("en")
            verify(ownershipProbe.startCloud())
        }
        function cleanupTestCase() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            ownershipProbe.stopCloud()
        }

        // Each row: the model (made from a component or a singleton) and, for
        // each of its object-returning invokables, the arguments of a call.
        function test_keptAcrossCollection_data() {
            var light = function() { return [ItemObjects.forItem(1, 101)] }
            var strip = function() { return [ItemObjects.forItem(1, 127)] }
            return [
                {tag: "MusicPage", make: musicPage, calls: {storageChoices: function() { return [] }}},
                {tag: "RegionMusic", make: regionMusic, calls: {inputChoices: function() { return [] }}},
                {tag: "SecurityAccess", make: securityAccess, calls: {candidates: function() { return [] }}},
                {tag: "SecurityPanel", make: securityPanel, calls: {logMonths: function() { return [] }}},
                {tag: "RemoteEditorSession", make: remoteSession, calls: {regions: function() { return [] }}},
                {tag: "StructureEditorModel", make: structureModel,
                 calls: {regionsOf: function() { return [101] }, itemsOf: function() { return [201] }}},
                {tag: "CameraTabModel", make: cameraModel, calls: {linksOf: function() { return [401] }}},
                {tag: "BuildingPageModel", make: buildingModel, calls: {cellsOf: function() { return [201] }}},
                {tag: "ItemObjects", single: function() { return ItemObjects },
                 calls: {forItem: function() { return [1, 101] },
                         thermostats: function() { return [1] }, transmitters: function() { return [1] },
                         stairSensors: function() { return [1] }, lightSensors: function() { return [1] },
                         keys: function() { return [1, true] }}},
                {tag: "LedStrips", single: function() { return LedStrips },
                 calls: {rows: strip, programs: strip}},
                {tag: "KindViews", single: function() { return KindViews },
                 calls: {tile: function() { return ["SW_LIGHT"] }, tileOf: light}},
                {tag: "DialogHost", single: function() { return DialogHost },
                 calls: {show: function() { return [noticeDialog, opener, {}] },
                         showType: function() { return ["NoticeDialog", opener, {}] }}},
            ]
        }
        function test_keptAcrossCollection(data) {
            var model = data.single ? data.single() : createTemporaryObject(data.make, scene)
            verify(model, data.tag)
            var names = ownershipProbe.objectInvokables(model)
            verify(names.length > 0, data.tag)
            for (var i = 0; i < names.length; ++i) {
                var name = names[i]
                verify(data.calls[name] !== undefined, data.tag + "." + name + " is not checked here")
                // Called for its answer only, as a view's binding calls it:
                // nothing of the script keeps the object afterwards.
                var first = model[name].apply(model, data.calls[name]())
                verify(first, data.tag + "." + name + " answered nothing")
                verify(ownershipProbe.keptByCpp(first), data.tag + "." + name + " gives its object to the collector")
                first = null
                gc()
                wait(0)
                var again = model[name].apply(model, data.calls[name]())
                verify(again, data.tag + "." + name + " answered nothing the second time")
                compare(typeof again.objectName, "string", data.tag + "." + name)
                if (again.count !== undefined)
                    verify(again.count >= 0)
                if (again.close !== undefined && data.tag === "DialogHost")
                    again.close()
            }
        }
    }
}
