import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// Fields of text a person writes take the reading direction of the client's
// language: in Persian the text, the cursor of an empty field and the
// placeholder stand at the right, in English at the left, whatever the text
// typed (Persian or Latin), inside a mirrored page or dialog as the root view
// and the dialog frame mirror them. One row per kind of field, language and
// text; the rename dialog is checked as opened, with real keys.
Item {
    id: scene
    width: 700
    height: 500

    Item {
        id: mirrored
        anchors.fill: parent
        LayoutMirroring.enabled: Loc.isRtl
        LayoutMirroring.childrenInherit: true
        Column {
            width: 400
            ReadingField { id: field; width: parent.width; placeholderText: Loc.s.userName }
            ReadingArea { id: area; width: parent.width; height: 120; placeholderText: Loc.s.userName }
        }
    }
    Item { id: anchorItem; width: 10; height: 10 }
    Component { id: rename; RenameDialog { title: "-" } }

    TestCase {
        name: "ReadingFields"
        when: windowShown

        function cleanup() {
            field.text = ""
            area.text = ""
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            Loc.setLanguage("fa")
        }
        function placeholderOf(f) {
            for (var i = 0; i < f.children.length; ++i)
                if (f.children[i].text === f.placeholderText && f.children[i] !== f)
                    return f.children[i]
            return null
        }
        // Where the text starts and ends, in the field.
        function span(f) {
            var a = f.positionToRectangle(0).x
            var b = f.positionToRectangle(f.length).x
            return {left: Math.min(a, b), right: Math.max(a, b)}
        }
        function checkSide(f, rightToLeft, what) {
            var inner = f.width - f.rightPadding
            if (f.length === 0) {
                var c = f.cursorRectangle
                if (rightToLeft)
                    verify(c.x > f.width / 2, what + ": cursor at " + c.x)
                else
                    verify(c.x < f.width / 2, what + ": cursor at " + c.x)
                var p = placeholderOf(f)
                verify(p, what + ": placeholder")
                compare(p.effectiveHorizontalAlignment, rightToLeft ? Text.AlignRight : Text.AlignLeft, what)
                return
            }
            // A short text hugs its side: it stays in that half, its end
            // within the paddings of that edge.
            var s = span(f)
            if (rightToLeft) {
                verify(s.left > f.width / 2, what + ": starts at " + s.left)
                verify(s.right >= inner - f.rightPadding - 2, what + ": ends at " + s.right + " of " + inner)
            } else {
                verify(s.right < f.width / 2, what + ": ends at " + s.right)
                verify(s.left <= f.leftPadding + 2, what + ": starts at " + s.left)
            }
        }

        function test_side_data() {
            var rows = []
            var texts = [{n: "empty", t: ""}, {n: "Persian", t: "نام کاربر"}, {n: "Latin", t: "Sara"}]
            var langs = ["fa", "en"]
            var kinds = ["field", "area"]
            for (var l = 0; l < langs.length; ++l)
                for (var k = 0; k < kinds.length; ++k)
                    for (var t = 0; t < texts.length; ++t)
                        rows.push({tag: kinds[k] + " " + langs[l] + " " + texts[t].n, kind: kinds[k],
                                   language: langs[l], text: texts[t].t})
            return rows
        }
        function test_side(data) {
            Loc.setLanguage(data.language)
            var f = data.kind === "field" ? field : area
            f.text = data.text
            waitForItemPolished(f)
            checkSide(f, data.language === "fa", data.kind)
        }

        function test_renameDialog_data() { return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}] }
        function test_renameDialog(data) {
            Loc.setLanguage(data.language)
            var d = DialogHost.show(rename, anchorItem, {text: ""})
            tryCompare(d, "opened", true)
            var f = findChild(d.contentItem, "renameField")
            verify(f)
            checkSide(f, data.language === "fa", "empty")
            mouseClick(f)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(f.text, "ab")
            checkSide(f, data.language === "fa", "typed")
        }
    }
}
