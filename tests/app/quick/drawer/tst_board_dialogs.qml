import QtQuick
import QtTest
import Quorvel

// The boards dialog, a board's Wi-Fi, the board search and the package
// manager of the demo account with real clicks and keys: one panel per board
// with its address and card colour, panels opening one by one and closing
// all together, the actions only for those who may use them, and the
// package manager refusing a board that cannot hold sub-devices before
// asking the server. Mirrored in Persian and Arabic.
Item {
    id: root
    width: 1000
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component { id: devicesComponent; DevicesDialog {} }
    Component { id: wifiComponent; DeviceWifiDialog {} }
    Component { id: findComponent; FindDeviceDialog {} }
    Component { id: packagesComponent; PackageManagerDialog {} }

    TestCase {
        name: "BoardDialogs"
        when: windowShown

        readonly property int home: 1

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            drawerFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function show(component, props, language, options) {
            Loc.setLanguage(language || "fa")
            verify(drawerFixture.signInDemo(home, options || {admin: true}))
            var dialog = DialogHost.show(component, root, props || {})
            verify(dialog)
            tryCompare(dialog, "opened", true)
            verify(placement.settle(dialog.contentItem, 10000))
            return dialog
        }

        function test_panels_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}, {tag: "ar", language: "ar"}]
        }
        function test_panels(data) {
            var d = show(devicesComponent, {buildingId: home}, data.language)
            compare(d.boards.rows.count, 3)
            var first = findChild(d.contentItem, "boardPanel_11")
            var second = findChild(d.contentItem, "boardPanel_12")
            verify(first && second)
            verify(findChild(first, "boardMainLabel").visible)
            verify(!findChild(second, "boardMainLabel").visible)
            // No answer yet: every card with a database is red.
            var card = findChild(second, "boardAddressCard")
            compare(card.color, Theme.danger)
            compare(findChild(second, "boardAddressText").text, Loc.s.boardsAddress + " : 2")

            // The lower one first: opening it moves nothing above it.
            mouseClick(findChild(second, "boardExpand"))
            verify(second.expanded && !first.expanded)
            mouseClick(findChild(first, "boardExpand"))
            verify(first.expanded && second.expanded)
            verify(findChild(second, "boardWifi").visible)
            verify(!findChild(first, "boardWifi").visible)
            mouseClick(findChild(first, "boardExpand"))
            verify(!first.expanded && !second.expanded)
        }

        function test_plainMemberCannotAct() {
            var d = show(devicesComponent, {buildingId: home}, "en", {admin: false, role: "user"})
            verify(!d.boards.mayAct)
            var second = findChild(d.contentItem, "boardPanel_12")
            mouseClick(findChild(second, "boardExpand"))
            verify(!findChild(second, "boardRestart").enabled)
            verify(!findChild(second, "boardIdentify").enabled)
        }

        function test_wifiOfABoard() {
            var d = show(wifiComponent, {buildingId: home, boardId: 12}, "en")
            compare(findChild(d.contentItem, "boardWifiJoined").text, Loc.s.boardWifiNotConnected)
            compare(findChild(d.contentItem, "boardWifiMac").text, Loc.s.boardWifiSsid)
            mouseClick(findChild(d, "boardWifiDisconnect"))
            tryVerify(function() {
                var open = DialogHost.openDialogs
                return open.length === 2 && open[1].opened
            })
        }

        // The default network's edit button opens the manual connection with
        // the main board as second receiver.
        function test_wifiEditOffersMainSettings() {
            var d = show(wifiComponent, {buildingId: home, boardId: 12}, "en")
            mouseClick(findChild(d.contentItem, "boardWifiEdit"))
            var manual = null
            tryVerify(function() {
                var open = DialogHost.openDialogs
                manual = open.length === 2 ? open[1] : null
                return manual !== null && manual.opened
            })
            compare(manual.objectName, "manualConnectionDialog")
            verify(manual.withMainBoard)
            compare(manual.boardId, 12)
            tryVerify(function() { return findChild(manual.contentItem, "manualMainSettingsBox").visible })
        }

        function test_searchStartsEmpty() {
            var d = show(findComponent, {}, "ar")
            compare(d.finder.rows.count, 0)
            mouseClick(findChild(d, "findBoardSearch"))
            compare(d.finder.rows.count, 0)
        }

        function test_packageRefusedLocally() {
            var d = show(packagesComponent, {}, "fa", {admin: true, role: "employee_devices"})
            var field = findChild(d.contentItem, "packageUidField")
            mouseClick(field)
            keyClick("Q"); keyClick("V"); keyClick("-"); keyClick("M"); keyClick("A"); keyClick("I"); keyClick("N")
            mouseClick(findChild(d.contentItem, "packageInquire"))
            verify(!d.packages.mainDeviceFound)
            verify(!d.packages.loading)
            verify(!findChild(d, "packageSend").enabled)
        }
    }
}
