import QtQuick
import QtTest
import Quorvel

// The wall touch panel's dialog: a tap opens it for the building's
// administrators only (never on a panel itself); scene access, the settings
// right and the regions are edited by taps; the alarm-panel right shows only
// with an alarm panel; the status icon turns to Wi-Fi when the panel is heard;
// the pairing code typed in pairs the panel, a wrong-length one does not.
Item {
    id: scene
    width: 900
    height: 1000
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    TestCase {
        name: "TouchPanelDialog"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function cleanup() {
            closeDialogs()
            Loc.setLanguage("en")
        }
        function openDialog() {
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "touchPanelDialog")
            tryCompare(d, "opened", true)
            return d
        }
        function find(root, name) {
            var o = findChild(root, name)
            verify(o !== null, name)
            return o
        }

        function test_pairing_data() {
            return [{tag: "the panel's code", code: "123456789012", paired: true},
                    {tag: "too short", code: "12345", paired: false},
                    {tag: "too long", code: "1234567890123", paired: false}]
        }
        function test_pairing(data) {
            touchPanelFixture.setUp(true, false)
            tile.item = touchPanelFixture.item(50)
            var d = openDialog()
            var state = find(d, "pairingState")
            compare(state.text, Loc.s.tpNotPaired)
            var field = find(d, "pairingCodeField")
            var pair = find(d, "pairButton")
            verify(!pair.enabled)
            mouseClick(field)
            tryVerify(function() { return field.activeFocus })
            for (var i = 0; i < data.code.length; ++i)
                keyClick(data.code[i])
            compare(field.text, data.code)
            verify(pair.enabled)
            mouseClick(pair)
            // A code taken is not yet a pairing: the panel has to speak under it.
            compare(state.text, data.paired ? Loc.s.tpWaitingForPanel : Loc.s.tpNotPaired)
            compare(touchPanelFixture.paired(), data.paired)
            // Taken: the field is emptied; refused: it stays for correcting.
            compare(field.text, data.paired ? "" : data.code)
            if (!data.paired)
                return
            // A panel showing another code is not understood; the panel that
            // showed this one is, and from then on the card says so.
            touchPanelFixture.sealedFind("210987654321")
            wait(0)
            compare(state.text, Loc.s.tpWaitingForPanel)
            touchPanelFixture.sealedFind(data.code)
            tryCompare(state, "text", Loc.s.tpPaired)
            // Pairing anew waits for the panel again.
            mouseClick(field)
            for (var j = 0; j < data.code.length; ++j)
                keyClick(data.code[j])
            mouseClick(pair)
            compare(state.text, Loc.s.tpWaitingForPanel)
        }

        function test_access_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_access(data) {
            Loc.setLanguage(data.language)
            touchPanelFixture.setUp(true, false)
            tile.item = touchPanelFixture.item(50)
            var d = openDialog()
            verify(!find(d, "securityAccess").visible)
            compare(find(d, "statusIcon").name, "Warning")
            // The icon is centred on the save button and off the panel's corner.
            var icon = find(d, "statusIcon")
            var save = find(d, "saveButton")
            waitForItemPolished(icon)
            verify(Math.abs(icon.mapToItem(null, 0, icon.height / 2).y - save.mapToItem(null, 0, save.height / 2).y) <= 1)
            var corner = icon.mapToItem(d.background, 0, 0)
            verify(corner.x >= Metrics.spacing, "left " + corner.x)
            verify(d.background.width - corner.x - icon.width >= Metrics.spacing, "right " + corner.x)
            verify(corner.y >= Metrics.spacing, "top " + corner.y)

            mouseClick(find(d, "settingsAccess"))
            compare(touchPanelFixture.editForm(), '{"scene":"Disable","settings":1,"regions":[]}')
            mouseClick(find(d, "settingsAccess"))
            compare(touchPanelFixture.editForm(), '{"scene":"Disable","regions":[]}')

            touchPanelFixture.heard()
            tryCompare(find(d, "statusIcon"), "name", "Wifi")
        }

        function test_sceneAccessAndRegions_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_sceneAccessAndRegions(data) {
            Loc.setLanguage(data.language)
            touchPanelFixture.setUp(true, false)
            tile.item = touchPanelFixture.item(50)
            var d = openDialog()
            function form() { return JSON.parse(touchPanelFixture.editForm()) }
            function tap(name) {
                var o = find(d.contentItem, name)
                waitForItemPolished(o)
                mouseClick(o)
            }
            // Scene access: one of three, the chosen one checked.
            tap("scenario0")
            compare(form().scene, "Enable")
            verify(find(d.contentItem, "scenario0").checked)
            tap("scenario2")
            compare(form().scene, "ReadOnly")
            verify(!find(d.contentItem, "scenario0").checked)
            verify(find(d.contentItem, "scenario2").checked)
            tap("scenario1")
            compare(form().scene, "Disable")
            // A region's name is written beside its box, in every language.
            var row = find(d.contentItem, "region3")
            waitForItemPolished(row)
            var box = find(row, "regionCheck")
            var name = find(row, "regionName")
            var b = box.mapToItem(row, 0, 0).x
            var n = name.mapToItem(row, 0, 0).x
            var align = name.effectiveHorizontalAlignment
            var textLeft = n + (align === Text.AlignRight ? name.width - name.contentWidth
                                : align === Text.AlignHCenter ? (name.width - name.contentWidth) / 2 : 0)
            var gap = b < n ? textLeft - (b + box.width) : b - (textLeft + name.contentWidth)
            verify(gap >= 0 && gap <= 2 * Metrics.spacing, "the name is " + gap + " from its box")
            // Regions: each row toggles its own region; all and none at once.
            // The rows stay: a tap changes its row, never the list.
            var rows = d.access.regionRows
            verify(modelTester.watch(rows))
            tap("region3")
            compare(form().regions, [3])
            compare(find(d.contentItem, "region3"), row)
            verify(find(row, "regionCheck").checked)
            tap("region8")
            compare(form().regions.sort(), [3, 8])
            tap("region3")
            compare(form().regions, [8])
            tap("selectAll")
            compare(form().regions.sort(), [3, 5, 8])
            tap("deleteAll")
            compare(form().regions, [])
            compare(modelTester.resets(rows), 0)
        }

        function test_alarmPanelShowsSecurity() {
            touchPanelFixture.setUp(true, true)
            tile.item = touchPanelFixture.item(50)
            var d = openDialog()
            verify(find(d, "securityAccess").visible)
            mouseClick(find(d, "securityAccess"))
            compare(touchPanelFixture.editForm(), '{"scene":"Disable","security":1,"regions":[]}')
        }

        function test_noDialog_data() {
            return [{tag: "not an administrator", admin: false, panel: false},
                    {tag: "on a panel", admin: true, panel: true}]
        }
        function test_noDialog(data) {
            touchPanelFixture.setUp(data.admin, false)
            touchPanelFixture.setPanelMode(data.panel)
            tile.item = touchPanelFixture.item(50)
            mouseClick(tile)
            wait(0)
            compare(DialogHost.openDialogs.length, 0)
            touchPanelFixture.setPanelMode(false)
        }
    }
}
