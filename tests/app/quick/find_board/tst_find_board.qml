import QtQuick
import QtTest
import Quorvel

// The find-board dialog's card buttons with real presses: which answers offer
// the registration page and the modem button, what each opens, and the
// modem button's default-network dialog giving a board nobody has taken the
// home network through the board emulator, ending in "done successfully".
Item {
    id: root
    width: 700
    height: 900
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component { id: findComponent; FindDeviceDialog {} }

    TestCase {
        name: "FindBoard"
        when: windowShown

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            findBoardFixture.tearDown()
            Loc.setLanguage("fa")
        }
        function show(language) {
            Loc.setLanguage(language)
            var d = DialogHost.show(findComponent, root, {})
            verify(d)
            tryCompare(d, "opened", true)
            verify(placement.settle(d.contentItem, 10000))
            return d
        }
        function card(d, uid) {
            var c = null
            tryVerify(function() { c = findChild(d.contentItem, "findBoardCard_" + uid); return c !== null })
            verify(placement.settle(d.contentItem, 10000))
            return c
        }
        function type(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function topDialog() {
            var open = DialogHost.openDialogs
            return open[open.length - 1]
        }

        function test_cardButtons_data() {
            var own = findBoardFixture.ownUid
            return [
                {tag: "code, building 0", reply: {uid: "AB12", qrCode: "Q1w2", buildingID: 0}, register: true, modem: true},
                {tag: "code, no building key", reply: {uid: "AB12", qrCode: "Q1w2"}, register: true, modem: true},
                {tag: "code, building null", reply: {uid: "AB12", qrCode: "Q1w2", buildingID: null}, register: true, modem: true},
                {tag: "empty code, building 0", reply: {uid: "AB12", qrCode: "", buildingID: 0}, register: false, modem: true},
                {tag: "no code, no building key", reply: {uid: "AB12"}, register: false, modem: true},
                {tag: "code, another building", reply: {uid: "AB12", qrCode: "Q1w2", buildingID: 55}, register: false, modem: false},
                {tag: "no code, another building", reply: {uid: "AB12", buildingID: 55}, register: false, modem: false},
                {tag: "own board, code, own building", reply: {uid: own, qrCode: "Q1w2", buildingID: 7}, register: true, modem: true},
                {tag: "own board, no code, own building", reply: {uid: own, buildingID: 7}, register: false, modem: true},
            ]
        }
        function test_cardButtons(data) {
            findBoardFixture.signIn()
            var d = show("en")
            findBoardFixture.answer(JSON.stringify(data.reply))
            var c = card(d, data.reply.uid)
            var register = findChild(c, "findBoardRegister")
            var modem = findChild(c, "findBoardModem")
            compare(register.visible, data.register)
            compare(modem.visible, data.modem)
            if (data.register) {
                mouseClick(register)
                compare(findBoardFixture.openedLinks().length, 1)
                verify(findBoardFixture.openedLinks()[0].endsWith("/deviceRegister/Q1w2"))
            }
            if (data.modem) {
                compare(modem.text, "اتصال به مودم")
                mouseClick(modem)
                tryVerify(function() { return DialogHost.openDialogs.length === 2 && topDialog().opened })
                var m = topDialog()
                compare(m.objectName, "manualConnectionDialog")
                verify(m.connection.ready)
                compare(findChild(m, "manualSsidField").text, "")
                compare(findChild(m, "manualPasswordField").text, "")
                // A board found on the network is given alone, without a main board.
                verify(!findChild(m, "manualMainSettingsBox").visible)
            }
        }

        function test_modemTextIsPersianEverywhere_data() {
            return [{tag: "fa", language: "fa"}, {tag: "en", language: "en"}, {tag: "ar", language: "ar"}]
        }
        function test_modemTextIsPersianEverywhere(data) {
            findBoardFixture.signIn()
            var d = show(data.language)
            findBoardFixture.answer(JSON.stringify({uid: "AB12", qrCode: "Q1w2", buildingID: 0}))
            var c = card(d, "AB12")
            compare(findChild(c, "findBoardModem").text, "اتصال به مودم")
            compare(findChild(c, "findBoardRegister").text, Loc.s.findBoardAdd)
        }

        function test_modemGivesAFoundBoardTheHomeNetwork() {
            verify(findBoardFixture.startBoards(), findBoardFixture.error())
            var d = show("en")
            var c = card(d, findBoardFixture.freeUid)
            // The account's own board answered too; it may be taken again.
            card(d, findBoardFixture.ownUid)
            mouseClick(findChild(c, "findBoardModem"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 && topDialog().opened })
            var m = topDialog()
            verify(placement.settle(m.contentItem, 10000))
            mouseClick(findChild(m, "manualSsidField"))
            type("Home")
            mouseClick(findChild(m, "manualPasswordField"))
            type("secret123")
            mouseClick(findChild(m, "manualConfirmButton"))
            tryVerify(function() { return findBoardFixture.snackbars().indexOf("|" + Loc.s.doneSuccessfully) >= 0 }, 5000)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            var connects = findBoardFixture.connects()
            compare(connects.length, 1)
            verify(connects[0].startsWith("127.0.0.4 clear "))
            var body = JSON.parse(connects[0].substring("127.0.0.4 clear ".length))
            compare(body.ssid, "Home")
            verify(body.pass.length > 0) // the emulator's log hides it
            compare(body.uid, findBoardFixture.freeUid)
            compare(body.sameAsMain, 0)
        }
    }
}
