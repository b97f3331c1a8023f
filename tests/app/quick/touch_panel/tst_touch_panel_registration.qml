import QtQuick
import QtTest
import Quorvel

// The wall panel's registration page: board commands are taken only while
// it is shown; it waits until the installation has an identity, then shows
// the registration QR code and the identity cards (ids left to right), the
// title at the reading direction's start, and the one-time pairing code
// (twelve digits, in groups of four). In English, Persian and Arabic.
Item {
    id: scene
    width: 1000
    height: 700

    Component {
        id: pageComponent
        TouchPanelRegistrationPage { anchors.fill: parent }
    }

    TestCase {
        name: "TouchPanelRegistration"
        when: windowShown

        function cleanup() {
            touchPanelFixture.setIdentity("", "")
            Loc.setLanguage("en")
        }

        function test_page_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }
        function test_page(data) {
            Loc.setLanguage(data.language)
            touchPanelFixture.setIdentity("", "")
            verify(!touchPanelFixture.registrationOpen())
            var page = createTemporaryObject(pageComponent, scene)
            verify(page !== null)
            waitForItemPolished(page)
            verify(touchPanelFixture.registrationOpen())
            verify(findChild(page, "waiting").visible)
            verify(!findChild(page, "identityCards").visible)
            verify(!findChild(page, "qrCode").visible)

            // The board's assignment arrives: the QR code and the identity.
            touchPanelFixture.setIdentity("QV-PNL080123456789abcdef0123456789abcdef", "QR-77")
            tryVerify(function() { return findChild(page, "identityCards").visible })
            verify(!findChild(page, "waiting").visible)
            var qr = findChild(page, "qrCode")
            verify(qr.visible)
            // A phone reads the registration link: white modules on black,
            // inverted for zbar, with at least four modules of quiet zone.
            waitForRendering(qr)
            var link = qrReader.read(qr, true)
            verify(/^https:\/\/.*\/deviceRegister\/QR-77$/.test(link), link + " " + qrReader.error())
            verify(qrReader.quietModules(qr, qr.modules) >= 4)
            var card = findChild(page, "deviceIdCard")
            var id = findChild(card, "value")
            compare(id.text, "QV-PNL080123456789abcdef0123456789abcdef")
            // Shown whole, however narrow the card: nothing elided or cut.
            compare(id.truncated, false)
            verify(id.contentWidth <= id.width + 0.5)
            // What to do with the code is said beside it.
            verify(findChild(page, "pairingCodeHelp").visible)
            compare(findChild(page, "pairingCodeHelp").text, Loc.s.tpPairingCodeHelp)
            verify(findChild(findChild(page, "versionCard"), "value").text !== "")
            var code = touchPanelFixture.pairingCode()
            verify(/^[0-9]{12}$/.test(code))
            compare(findChild(findChild(page, "pairingCodeCard"), "value").text,
                    code.substring(0, 4) + " " + code.substring(4, 8) + " " + code.substring(8))

            // The title starts where the language reads from.
            var title = findChild(page, "pageTitle")
            var centre = title.mapToItem(scene, title.width / 2, 0).x
            compare(centre > scene.width / 2, data.language !== "en")

            // Gone: no more board commands.
            page.destroy()
            tryVerify(function() { return !touchPanelFixture.registrationOpen() })
        }
    }
}
