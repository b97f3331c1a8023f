import QtQuick
import QtTest
import Quorvel

// The rollers under a desktop's input: the mouse wheel turns them one value
// per notch (half notches add up), a click on the value above or below the
// centre brings it there, Up and Down turn a roller once a click gave it the
// focus, every turn stops at the ends of a roller that does not wrap and goes
// round one that does. Real wheel, click and key events.
Item {
    id: scene
    width: 600
    height: 400

    PickerWheel {
        id: numbers
        x: 20
        y: 20
        from: 0
        to: 59
        value: 30
    }
    PickerWheel {
        id: steps
        x: 140
        y: 20
        from: 0
        to: 50
        step: 10
        value: 0
    }
    Roller {
        id: words
        x: 260
        y: 20
        width: 100
        height: 150
        visibleItemCount: 3
        wrap: true
        model: ["dawn", "sunrise", "noon", "sunset", "evening"]
    }

    // A roller on a page of a pager, as in the schedule dialog.
    PageSwiper {
        x: 380
        y: 20
        width: 200
        height: 200
        Item {
            PickerWheel {
                id: paged
                anchors.centerIn: parent
                from: 0
                to: 23
                value: 5
            }
        }
        Item {}
    }

    BaseDialogStructure {
        id: under
        title: "u"
        portraitSize: Qt.size(500, 380)
        landscapeSize: Qt.size(500, 380)
        Item { anchors.fill: parent }
    }
    // A dialog opened over another one.
    BaseDialogStructure {
        id: popup
        title: "t"
        portraitSize: Qt.size(300, 300)
        landscapeSize: Qt.size(300, 300)
        Item {
            anchors.fill: parent
            PickerWheel {
                id: inPopup
                anchors.centerIn: parent
                from: 0
                to: 59
                value: 10
            }
        }
    }

    TestCase {
        name: "Rollers"
        when: windowShown

        property var moves: []
        property int uses: 0

        function init() {
            numbers.value = 30
            numbers.currentIndex = numbers.indexOf(30)
            steps.currentIndex = 0
            words.currentIndex = 0
            tryVerify(function() { return numbers.ready && steps.ready })
            moves = []
            uses = 0
        }
        function initTestCase() {
            numbers.moved.connect(function(v) { moves.push(v) })
            words.used.connect(function() { uses++ })
        }

        function settle(roller) {
            tryVerify(function() { return !roller.moving }, 3000)
        }

        function test_wheelTurnsOneValuePerNotch_data() {
            return [{tag: "towards the user", dy: -120, value: 31},
                    {tag: "away", dy: 120, value: 29},
                    {tag: "three notches", dy: -360, value: 33}]
        }
        function test_wheelTurnsOneValuePerNotch(data) {
            mouseWheel(numbers, numbers.width / 2, numbers.height / 2, 0, data.dy)
            settle(numbers)
            compare(numbers.value, data.value)
            compare(moves, [data.value])
        }

        // A time picker opens over the dialog that asked for it.
        function test_aRollerInADialogOverADialogTurnsToo() {
            under.open()
            tryCompare(under, "opened", true)
            popup.open()
            tryCompare(popup, "opened", true)
            tryVerify(function() { return inPopup.ready })
            mouseClick(inPopup, inPopup.width / 2, inPopup.height * 5 / 6)
            settle(inPopup)
            compare(inPopup.value, 11)
            keyClick(Qt.Key_Down)
            settle(inPopup)
            compare(inPopup.value, 12)
            mouseWheel(inPopup, inPopup.width / 2, inPopup.height / 2, 0, -120)
            settle(inPopup)
            compare(inPopup.value, 13)
            verify(!under.modal)
            popup.close()
            tryCompare(popup, "visible", false)
            // The dialog under it is modal again once it is the newest.
            verify(under.modal)
            under.close()
            tryCompare(under, "visible", false)
        }

        function test_aRollerOnAPageTurnsToo() {
            tryVerify(function() { return paged.ready })
            mouseWheel(paged, paged.width / 2, paged.height / 2, 0, -120)
            settle(paged)
            compare(paged.value, 6)
            mouseClick(paged, paged.width / 2, 25)
            settle(paged)
            compare(paged.value, 5)
        }

        function test_halfNotchesAddUp() {
            mouseWheel(numbers, numbers.width / 2, numbers.height / 2, 0, -60)
            settle(numbers)
            compare(numbers.value, 30)
            mouseWheel(numbers, numbers.width / 2, numbers.height / 2, 0, -60)
            settle(numbers)
            compare(numbers.value, 31)
        }

        function test_wheelStopsAtTheEnds() {
            mouseWheel(steps, steps.width / 2, steps.height / 2, 0, 120)
            settle(steps)
            compare(steps.value, 0)
            for (var i = 0; i < 8; ++i)
                mouseWheel(steps, steps.width / 2, steps.height / 2, 0, -120)
            settle(steps)
            compare(steps.value, 50)
        }

        function test_clickOnANeighbourSelectsIt_data() {
            return [{tag: "above", y: 25, value: 29}, {tag: "below", y: 125, value: 31},
                    {tag: "centre", y: 75, value: 30}]
        }
        function test_clickOnANeighbourSelectsIt(data) {
            mouseClick(numbers, numbers.width / 2, data.y)
            settle(numbers)
            compare(numbers.value, data.value)
            verify(numbers.activeFocus)
        }

        function test_keysTurnAFocusedRoller() {
            mouseClick(numbers, numbers.width / 2, numbers.height / 2)
            verify(numbers.activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            settle(numbers)
            compare(numbers.value, 32)
            keyClick(Qt.Key_Up)
            settle(numbers)
            compare(numbers.value, 31)
            compare(moves, [31, 32, 31])
        }

        function test_wrappingRollerGoesRound() {
            mouseClick(words, words.width / 2, 25)
            settle(words)
            compare(words.currentIndex, 4)
            mouseWheel(words, words.width / 2, words.height / 2, 0, -120)
            settle(words)
            compare(words.currentIndex, 0)
            keyClick(Qt.Key_Up)
            settle(words)
            compare(words.currentIndex, 4)
            // A click, a turn and a key are each a use.
            compare(uses, 3)
        }
    }
}
