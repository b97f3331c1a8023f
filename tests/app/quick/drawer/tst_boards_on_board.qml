import QtQuick
import QtTest
import Quorvel

// The boards dialog's actions with real clicks against the board emulator:
// identify, restart and synchronise reach the board (its log says so) and the
// dialog says they were sent; a synchronisation says when the board answered,
// and that no answer came from a board that is down; with no way to the board
// known nothing goes out and the dialog says so.
Item {
    id: root
    width: 1024
    height: 600

    Component { id: devicesComponent; DevicesDialog {} }

    TestCase {
        name: "BoardsOnBoard"
        when: windowShown

        function init() {
            Loc.setLanguage("en")
            verify(boardsFixture.start(), boardsFixture.error())
        }
        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            boardsFixture.tearDown()
        }
        function openBoards() {
            var d = DialogHost.show(devicesComponent, root, {buildingId: boardsFixture.buildingId()})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000))
            // The board's own answer to the opening request arrives first.
            tryVerify(function() { return boardsFixture.events("frame").some(function(l) {
                return JSON.parse(l).type === "COMM_SYS_DEVICES_INFO" && JSON.parse(l).dir === "out" }) }, 5000)
            var panel = findChild(d.contentItem, "boardPanel_" + boardsFixture.boardId())
            verify(panel)
            mouseClick(findChild(panel, "boardExpand"))
            // Its buttons take presses once the panel has opened.
            var section = findChild(panel, "expandableSection")
            tryVerify(function() { return section.shown === 1 }, 5000)
            verify(placement.settle(d.contentItem, 10000))
            return {dialog: d, panel: panel}
        }
        function sent(action) { return action + "|" + Loc.s.boardsSent }

        function test_actionsReachTheBoard() {
            var o = openBoards()
            var d = o.dialog
            mouseClick(findChild(o.panel, "boardIdentify"))
            compare(d.lastReport, sent(Loc.s.boardsIdentify))
            tryVerify(function() { return boardsFixture.events("identify").length === 1 }, 5000)
            compare(JSON.parse(boardsFixture.events("identify")[0]).board, boardsFixture.boardUid())

            mouseClick(findChild(o.panel, "boardRestart"))
            compare(d.lastReport, sent(Loc.s.boardsRestart))
            tryVerify(function() { return boardsFixture.events("restart").length === 1 }, 5000)
            compare(JSON.parse(boardsFixture.events("restart")[0]).id, boardsFixture.boardId())

            // The side bar's synchronisation: sent, then the board's answer shows.
            mouseClick(findChild(d, "boardsSyncAll"))
            compare(d.lastReport, sent(Loc.s.boardsSynchronize))
            tryVerify(function() { return boardsFixture.events("sync").length === 1 }, 5000)
            compare(JSON.parse(boardsFixture.events("sync")[0]).id, 0)
            tryCompare(d, "lastReport", Loc.s.boardsSynchronize + "|" + Loc.s.boardsAnswered, 5000)
        }

        function test_boardDownDoesNotAnswer() {
            var o = openBoards()
            var d = o.dialog
            verify(boardsFixture.deafen())
            d.answerTimeoutMs = 300
            mouseClick(findChild(d, "boardsSyncAll"))
            compare(d.lastReport, sent(Loc.s.boardsSynchronize))
            tryCompare(d, "lastReport", Loc.s.boardsSynchronize + "|" + Loc.s.boardsNoAnswer, 5000)
            compare(boardsFixture.events("sync").length, 0)
        }

        function test_noWayToTheBoard() {
            var o = openBoards()
            var d = o.dialog
            boardsFixture.forgetWay()
            var before = boardsFixture.events("frame").length
            mouseClick(findChild(o.panel, "boardIdentify"))
            compare(d.lastReport, Loc.s.boardsIdentify + "|" + Loc.s.boardsNotSent)
            mouseClick(findChild(o.panel, "boardRestart"))
            compare(d.lastReport, Loc.s.boardsRestart + "|" + Loc.s.boardsNotSent)
            mouseClick(findChild(d, "boardsSyncAll"))
            compare(d.lastReport, Loc.s.boardsSynchronize + "|" + Loc.s.boardsNotSent)
            // Nothing reached the board.
            wait(200)
            compare(boardsFixture.events("identify").length, 0)
            compare(boardsFixture.events("restart").length, 0)
            compare(boardsFixture.events("sync").length, 0)
        }
    }
}
