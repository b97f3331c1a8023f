import QtQuick
import QtTest
import Quorvel

// The building page's modem button: shown to the administrator while the
// main board answers locally without a modem link; a real click opens the
// manual connection dialog for the main board with an empty network.
Item {
    id: scene
    width: 600
    height: 960

    Component {
        id: pageComponent
        BuildingPage { anchors.fill: parent }
    }

    TestCase {
        name: "ModemButton"
        when: windowShown

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            wait(0)
            BuildingTestHooks.signOut()
        }

        function test_opensManualConnection() {
            verify(BuildingTestHooks.signInFixture(1))
            var boardId = BuildingTestHooks.unlinkMainBoard(1)
            verify(boardId > 0)
            var page = createTemporaryObject(pageComponent, scene)
            verify(page)
            var button = null
            tryVerify(function() { button = findChild(page, "modemButton"); return button !== null && button.visible })
            placement.settle(page, 10000)
            mouseClick(button)
            tryCompare(DialogHost.openDialogs, "length", 1)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "manualConnectionDialog")
            compare(d.buildingId, 1)
            compare(d.boardId, boardId)
            compare(d.ssid, "")
            compare(d.password, "")
            compare(d.withMainBoard, false)
        }
    }
}
