import QtQuick
import QtTest
import Quorvel

// The small status controls with real clicks and keys, in English, Persian
// and Arabic: the board link badge follows the board as its link and its
// reported signal change, the signal bars light from the left in every
// language, the title-bar button acts only when it has an action, the
// version reads left to right, and a network picture falls back when the
// address fails.
Item {
    id: scene
    width: 600
    height: 400
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Row {
        id: row
        x: 20
        y: 20
        spacing: 12
        ConnectionStatus { id: main; buildingId: 7 }
        ConnectionStatus { id: further; buildingId: 7; boardId: 4 }
        ConnectionStatus { id: forced; buildingId: 7; mode: 2 }
        ConnectionStatus { id: bare; buildingId: 8 }
        ServerConnectionStatus { id: brokerIcon }
        SignalBars { id: bars; level: 0 }
        VersionWidget { id: version }
    }
    AppbarButton {
        id: button
        x: 20
        y: 120
        Picture { name: "Music"; size: 24 }
    }
    NetworkImageIO {
        id: picture
        x: 200
        y: 120
        width: 64
        height: 64
        defaultImage: "MusicDefault"
    }

    TestCase {
        name: "StatusControls"
        when: windowShown

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function init() {
            Loc.setLanguage("en")
            statusFixture.setUp()
            // The views read the new account on the first change it announces.
            statusFixture.setLink(3, false, false)
            statusFixture.setLink(4, false, false)
            button.action = null
            button.color = null
            picture.url = ""
        }

        function cleanup() {
            statusFixture.stopPictureServer()
            Loc.setLanguage("en")
        }

        function litOf(control) {
            var n = 0
            for (var k = 1; k <= 4; ++k) {
                var bar = findChild(control, "signalBar" + k)
                if (Qt.colorEqual(bar.color, Theme.onSurface))
                    ++n
                else
                    verify(Qt.colorEqual(bar.color, Theme.muted), "bar " + k)
            }
            return n
        }

        // ----- The board link -----

        function test_badgeFollowsTheBoard_data() { return languages() }
        function test_badgeFollowsTheBoard(data) {
            Loc.setLanguage(data.language)
            compare(main.badge, "warning")
            compare(findChild(main, "linkPicture").name, "Warning")
            statusFixture.setLink(3, true, false)
            compare(main.badge, "wifi")
            compare(findChild(main, "linkPicture").name, "Wifi")
            // Through the brokers, before any ping: the globe.
            statusFixture.setLink(3, false, true)
            compare(main.badge, "globe")
            compare(findChild(main, "linkPicture").name, "Internet")
            verify(findChild(main, "linkPicture").visible)
            verify(!findChild(main, "linkBars").visible)
            // A ping from a mobile network: bars, lit by the reported signal.
            statusFixture.ping(3, 3, 8)
            compare(main.badge, "bars")
            verify(findChild(main, "linkBars").visible)
            verify(!findChild(main, "linkPicture").visible)
            compare(litOf(findChild(main, "linkBars")), 2)
            // Only the signal changes: the bars follow all the same.
            statusFixture.ping(3, 3, 24)
            compare(litOf(findChild(main, "linkBars")), 4)
            statusFixture.ping(3, 3, 0)
            compare(litOf(findChild(main, "linkBars")), 0)
            // Another connection type: the globe again.
            statusFixture.ping(3, 1, 20)
            compare(main.badge, "globe")
            // Refused: the block sign, whatever the links.
            statusFixture.setLink(3, true, true, true)
            compare(main.badge, "block")
            compare(findChild(main, "linkPicture").name, "Blocked")
            statusFixture.setLink(3, false, false)
            compare(main.badge, "warning")
            // The further board and the building without a board are not touched.
            compare(further.badge, "warning")
            verify(!bare.link.hasBoard)
            verify(main.link.hasBoard)
        }

        function test_badgeOfAGivenBoardAndMode() {
            statusFixture.setLink(4, true, false)
            compare(further.badge, "wifi")
            compare(main.badge, "warning")
            // A mode of the caller's wins over the board's own: Wire on a Local board.
            statusFixture.setLink(3, true, false)
            compare(forced.badge, "tree")
            compare(findChild(forced, "linkPicture").name, "Hub")
            forced.mode = 1
            compare(forced.badge, "globe")
            statusFixture.ping(3, 3, 7)
            compare(forced.badge, "bars")
            compare(litOf(findChild(forced, "linkBars")), 1)
            forced.mode = 99
            compare(forced.badge, "warning")
            forced.mode = -1
            compare(forced.badge, "wifi")
            forced.mode = 2
        }

        function test_badgeIsNotAButton() {
            statusFixture.setLink(3, true, false)
            verify(!main.button.enabled)
            mouseClick(main)
            compare(main.badge, "wifi")
        }

        // ----- Signal bars -----

        function test_bars_data() {
            var rows = []
            var cases = [[0, 0], [1, 1], [7, 1], [8, 2], [15, 2], [16, 3], [23, 3], [24, 4], [31, 4], [-3, 0], [40, 4]]
            for (var l = 0; l < 3; ++l)
                for (var i = 0; i < cases.length; ++i) {
                    var lang = ["en", "fa", "ar"][l]
                    rows.push({tag: lang + " " + cases[i][0], language: lang, level: cases[i][0], lit: cases[i][1]})
                }
            return rows
        }
        function test_bars(data) {
            Loc.setLanguage(data.language)
            bars.level = data.level
            compare(litOf(bars), data.lit)
            compare(bars.lit, data.lit)
            // Bar 1 is the shortest and the leftmost in every language; they stand on the bottom edge.
            var last = -1
            for (var k = 1; k <= 4; ++k) {
                var bar = findChild(bars, "signalBar" + k)
                var at = bar.mapToItem(scene, 0, 0)
                verify(at.x > last, "bar " + k + " at " + at.x)
                last = at.x
                fuzzyCompare(bar.height, 20 * k / 4, 0.001)
                fuzzyCompare(bar.y + bar.height, 20, 0.001)
                fuzzyCompare(bar.width, 4.25, 0.001)
            }
        }

        // ----- The title-bar button -----

        function test_buttonActsOnlyWithAnAction_data() { return languages() }
        function test_buttonActsOnlyWithAnAction(data) {
            Loc.setLanguage(data.language)
            var presses = 0
            verify(!button.button.enabled)
            mouseClick(button)
            compare(presses, 0)
            button.action = function() { presses++ }
            verify(button.button.enabled)
            mouseClick(button)
            compare(presses, 1)
            // From the keyboard too, once it has the focus.
            button.button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(presses, 2)
            // Clicks in the margins above and below do nothing.
            mouseClick(button, button.width / 2, 2)
            compare(presses, 2)
            button.action = null
            mouseClick(button)
            compare(presses, 2)
        }

        function test_buttonShape() {
            compare(button.height, button.button.height + 10)
            compare(button.button.y, 5)
            compare(button.button.background.radius, 10)
            verify(button.width >= 10)
            button.color = Theme.accent
            verify(Qt.colorEqual(button.button.background.color, Theme.accent))
        }

        // ----- The broker icon -----

        function test_brokerIconWithoutBrokers() {
            // No transport in this runner: no broker reached, and a press does nothing.
            verify(!brokerIcon.connected)
            compare(findChild(brokerIcon, "brokerPicture").name, "ServerDisconnected")
            compare(findChild(brokerIcon, "brokerPicture").width, 30)
            mouseClick(brokerIcon)
            brokerIcon.brokers.refresh()
            verify(!brokerIcon.connected)
        }

        // ----- Version -----

        function test_versionLeftToRight_data() { return languages() }
        function test_versionLeftToRight(data) {
            Loc.setLanguage(data.language)
            verify(version.text.indexOf(Statics.appVersion) >= 0)
            compare(version.effectiveHorizontalAlignment, Text.AlignLeft)
            compare(version.font.pixelSize, 16)
        }

        // ----- Network picture -----

        function test_pictureFromTheWeb() {
            var base = statusFixture.startPictureServer()
            picture.url = base + "ok.png"
            tryCompare(picture, "status", NetworkImageLoader.Ready)
            tryVerify(function() { return findChild(picture, "networkPicture").visible })
            verify(!findChild(picture, "defaultPicture").visible)
            compare(findChild(picture, "networkPicture").implicitWidth, 8)
            compare(statusFixture.pictureRequests(), 1)
            // How the picture fills its box: stretched, by the width, or covering it.
            var shown = findChild(picture, "networkPicture")
            compare(shown.height, 64)
            compare(shown.fillMode, Image.Stretch)
            picture.fit = "fitWidth"
            compare(shown.width, 64)
            compare(shown.height, 48)
            picture.fit = "cover"
            compare(shown.height, 64)
            compare(shown.fillMode, Image.PreserveAspectCrop)
            picture.fit = "fill"
            // Once seen, a picture comes back from the cache, even with the server gone.
            statusFixture.stopPictureServer()
            picture.url = ""
            statusFixture.forgetPicturesInMemory()
            picture.url = base + "ok.png"
            tryCompare(picture, "status", NetworkImageLoader.Ready)
            verify(!picture.showsDefault)
        }

        function test_pictureFallsBack_data() {
            return [{tag: "unreachable", path: ""}, {tag: "not found", path: "missing.png"},
                    {tag: "not a picture", path: "broken.png"}, {tag: "not a web address", path: "file"}]
        }
        function test_pictureFallsBack(data) {
            var base = statusFixture.startPictureServer()
            if (data.path === "")
                picture.url = statusFixture.deadAddress()
            else if (data.path === "file")
                picture.url = "file:///etc/hostname"
            else
                picture.url = base + data.path
            tryCompare(picture, "status", NetworkImageLoader.Error)
            verify(picture.showsDefault)
            verify(findChild(picture, "defaultPicture").visible)
            compare(findChild(picture, "defaultPicture").name, "MusicDefault")
            verify(!findChild(picture, "networkPicture").visible)
        }
    }
}
