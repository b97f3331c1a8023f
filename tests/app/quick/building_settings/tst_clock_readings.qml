import QtQuick
import QtTest
import Quorvel

// The clock tab's two clocks each run on from their own reading: an answer
// for one clock, N seconds after the other's, leaves the other running on.
// Both clocks are labelled, the server's as the computer's until it answers.
Item {
    id: scene
    width: 900
    height: 500

    Component {
        id: tabComponent
        ClockTab {
            width: scene.width
            height: scene.height
            buildingId: 1
            running: false
            asksServer: false
        }
    }

    TestCase {
        name: "ClockReadings"
        when: windowShown

        readonly property string serverAnswer:
            '{"time": {"year": 2024, "month": 3, "day": 9, "hour": 14, "minute": 5, "second": 0}}'
        readonly property string boardAnswer:
            '{"time": {"year": 24, "month": 3, "date": 9, "hour": 10, "minutes": 0, "seconds": 0}}'

        function init() {
            Loc.setLanguage("en")
            verify(settingsFixture.start(), settingsFixture.error())
        }
        function cleanup() {
            settingsFixture.tearDown()
        }

        // first: which clock answers first; gap: seconds before the other
        // answers; after: seconds both run on after that.
        function test_eachClockRunsFromItsReading_data() {
            return [
                {tag: "server then board 30 s later", first: "server", gap: 30, after: 5},
                {tag: "board then server 7 s later", first: "board", gap: 7, after: 0},
                {tag: "both at once", first: "server", gap: 0, after: 12},
            ]
        }
        function test_eachClockRunsFromItsReading(data) {
            var tab = createTemporaryObject(tabComponent, scene)
            verify(tab)
            var clock = tab.clock
            function answer(which) {
                if (which === "server")
                    clock.takeServerAnswer(serverAnswer)
                else
                    clock.takeBoardAnswer(boardAnswer)
            }
            answer(data.first)
            clock.runSeconds += data.gap
            answer(data.first === "server" ? "board" : "server")
            clock.runSeconds += data.after
            var serverRan = data.first === "server" ? data.gap + data.after : data.after
            var boardRan = data.first === "board" ? data.gap + data.after : data.after
            compare(clock.readout(clock.serverShown), clock.readout(new Date(2024, 2, 9, 14, 5, serverRan)))
            compare(clock.readout(clock.boardShown), clock.readout(new Date(2024, 2, 9, 10, 0, boardRan)))
        }

        function test_bothClocksLabelled() {
            var tab = createTemporaryObject(tabComponent, scene)
            verify(tab)
            compare(findChild(tab, "serverClockLabel").text, Loc.s.boardClockComputerTime)
            compare(findChild(tab, "boardClockLabel").text, Loc.s.boardClockDeviceTime)
            tab.clock.takeServerAnswer(serverAnswer)
            compare(findChild(tab, "serverClockLabel").text, Loc.s.boardClockServerTime)
        }
    }
}
