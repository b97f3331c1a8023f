import QtQuick
import QtTest
import Quorvel

// The week view with real clicks, in English, Persian and Arabic: masks shown
// and edited (65 is Saturday and Sunday, Friday on 0 gives 32), Saturday
// always at the right end of a row, presses without effect when not
// editable; and the expandable section's runs.
Item {
    id: scene
    width: 700
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: weekComponent
        WeekView { x: 20; y: 20; width: 420; height: 60 }
    }

    Component {
        id: columnComponent
        WeekView { x: 500; y: 20; width: 60; height: 420; direction: Qt.Vertical }
    }

    Component {
        id: sectionComponent
        ExpandableSection {
            x: 20
            y: 200
            width: 300
            Rectangle { objectName: "sectionBody"; width: 300; height: 120; color: Theme.surface }
        }
    }

    TestCase {
        name: "WeekView"
        when: windowShown

        property var changes: []

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function init() {
            Loc.setLanguage("en")
            changes = []
        }

        function cleanup() { Loc.setLanguage("en") }

        function makeView(component, props) {
            var v = createTemporaryObject(component, scene, props)
            verify(v)
            v.change.connect(function(m) { changes.push(m) })
            return v
        }

        function day(view, position) {
            var d = findChild(view, "weekDay_" + position)
            verify(d, "day " + position)
            return d
        }

        function centreX(item) { return item.mapToItem(null, item.width / 2, 0).x }

        // Positions from the left edge of the row, 0 = left-most.
        function order(view) {
            var xs = []
            for (var p = 0; p < 7; ++p)
                xs.push({p: p, x: centreX(day(view, p))})
            xs.sort(function(a, b) { return a.x - b.x })
            return xs.map(function(e) { return e.p })
        }

        function selected(view) {
            var out = []
            for (var p = 0; p < 7; ++p)
                out.push(day(view, p).selected)
            return out
        }

        function test_mask65IsSaturdayAndSundayAtTheRight_data() { return languages() }
        function test_mask65IsSaturdayAndSundayAtTheRight(data) {
            Loc.setLanguage(data.language)
            var v = makeView(weekComponent, {days: 65})
            compare(selected(v), [true, true, false, false, false, false, false])
            // Right to left in every language: Friday ... Sunday, Saturday from the left.
            compare(order(v), [6, 5, 4, 3, 2, 1, 0])
            // One-letter Persian day names in every language.
            compare(findChild(day(v, 0), "weekDayLabel").text, "ش")
            compare(findChild(day(v, 6), "weekDayLabel").text, "ج")
            compare(findChild(day(v, 0), "weekDayLabel").color, Theme.onAccent)
            compare(day(v, 0).background.color, v.color)
        }

        function test_editableFriday_data() { return languages() }
        function test_editableFriday(data) {
            Loc.setLanguage(data.language)
            var v = makeView(weekComponent, {days: 0, editable: true})
            mouseClick(day(v, 6))
            compare(v.days, 32)
            compare(changes, [32])
            verify(day(v, 6).selected)
            mouseClick(day(v, 6))
            compare(v.days, 0)
            compare(changes, [32, 0])
            verify(!day(v, 6).selected)
            mouseClick(day(v, 0))
            mouseClick(day(v, 1))
            compare(v.days, 65)
        }

        function test_notEditable() {
            var v = makeView(weekComponent, {days: 65, editable: false})
            mouseClick(day(v, 3))
            mouseClick(day(v, 0))
            compare(v.days, 65)
            compare(selected(v), [true, true, false, false, false, false, false])
            // The owner still hears of each press, with the unchanged mask.
            compare(changes, [65, 65])
        }

        function test_higherBitsKept() {
            var v = makeView(weekComponent, {days: 128 | 2, editable: true})
            compare(selected(v), [false, false, true, false, false, false, false])
            mouseClick(day(v, 1))
            compare(v.days, 128 | 2 | 1)
        }

        function test_newMaskFromTheOwnerShowsAtOnce() {
            var v = makeView(weekComponent, {days: 0})
            v.days = 32
            compare(selected(v), [false, false, false, false, false, false, true])
        }

        function test_failingOwnerHandlerKeepsTheMask() {
            var v = makeView(weekComponent, {days: 0, editable: true})
            v.change.connect(function(m) { throw new Error("owner failed") })
            mouseClick(day(v, 6))
            compare(v.days, 32)
            compare(changes, [32])
        }

        function test_columnHasSaturdayOnTop_data() { return languages() }
        function test_columnHasSaturdayOnTop(data) {
            Loc.setLanguage(data.language)
            var v = makeView(columnComponent, {days: 65, editable: true})
            for (var p = 1; p < 7; ++p)
                verify(day(v, p - 1).mapToItem(null, 0, 0).y < day(v, p).mapToItem(null, 0, 0).y)
            // Each toggle takes the column's full width, a seventh of its height less 2.
            compare(day(v, 3).width, 60)
            compare(day(v, 3).height, 58)
            mouseClick(day(v, 6))
            compare(v.days, 65 | 32)
        }

        // ----- Expandable section -----

        function test_sectionCreatedClosedStaysClosed() {
            var s = createTemporaryObject(sectionComponent, scene, {expand: false})
            verify(!s.running)
            compare(s.height, 0)
        }

        function test_sectionCreatedOpenGrows() {
            var s = createTemporaryObject(sectionComponent, scene, {expand: true})
            verify(s.running)
            s.finish()
            compare(s.progress, 1)
            compare(s.height, 120)
        }

        function test_sectionTurnsRoundAndDoesNotRestart() {
            var s = createTemporaryObject(sectionComponent, scene, {expand: false})
            s.expand = true
            verify(s.running)
            s.progress = 0.5         // the run stands half way
            s.expand = true          // the same flag again: the run goes on from there
            compare(s.progress, 0.5)
            s.expand = false         // turned round midway: closes from half way
            verify(s.running)
            compare(s.runDuration, 250)
            s.finish()
            compare(s.height, 0)
            s.expand = true
            s.finish()
            compare(s.height, 120)
            // The content hangs from the bottom edge of the visible part.
            var body = findChild(s, "sectionBody")
            s.progress = 0.5
            compare(body.mapToItem(s, 0, 0).y + body.height, s.height)
        }
    }
}
