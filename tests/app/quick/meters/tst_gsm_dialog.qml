import QtQuick
import QtTest
import Quorvel

// The GSM module's dialog: a tap asks for the module's state and opens it;
// reports redraw the operator, the signal and the network's answer; a typed
// USSD code and the charge inquiry per operator are sent after the wait
// message; the Internet switch asks before switching off and follows the
// reports, not the gesture. The codes and the switch need the building's
// messaging right (administrators, or members holding it): anyone else finds
// them disabled with a line saying who may, and their taps send nothing.
Item {
    id: scene
    width: 900
    height: 1000
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    ItemMainView {
        id: tile
        x: 20
        y: 20
        width: 120
        height: 120
    }

    TestCase {
        name: "GsmDialog"
        when: windowShown

        function closeDialogs() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }
        function init() {
            Loc.setLanguage("en")
            metersFixture.setUp(true)
            tile.item = metersFixture.item(44)
        }
        function cleanup() {
            closeDialogs()
            Loc.setLanguage("en")
        }
        function openDialog() {
            mouseClick(tile)
            tryVerify(function() { return DialogHost.openDialogs.length === 1 }, 5000)
            var d = DialogHost.openDialogs[0]
            compare(d.objectName, "gsmDialog")
            tryCompare(d, "opened", true)
            return d
        }
        function newest() { return DialogHost.openDialogs[DialogHost.openDialogs.length - 1] }

        function languages_data() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function test_reportsAndCharge_data() { return languages_data() }
        function test_reportsAndCharge(data) {
            Loc.setLanguage(data.language)
            var d = openDialog()
            compare(metersFixture.sent(), ['{"id":44,"com":4}'])
            compare(d.title, "SIM module")
            compare(findChild(d.contentItem, "gsmNumberButton").text, "09120000090")
            metersFixture.report(44, '{"signal":31,"operator":"Demo Mobile","isOk":true,"registered":true,"mqtt":true,"simState":1}')
            compare(findChild(d, "gsmOperator").text, "Demo Mobile")
            compare(findChild(d, "gsmSignal").lit, 4)

            var charge = findChild(d.contentItem, "gsmChargeButton")
            mouseClick(charge)
            var mci = findChild(d.contentItem, "gsmOperator1")
            tryVerify(function() { return mci.visible && mci.width > 0 })
            mouseClick(mci)
            compare(metersFixture.sent()[1], '{"id":44,"com":5,"ussd":"*140*11#","cancel":1}')
            compare(metersFixture.snackbars()[0], "لطفا شکیبا باشید|دستگاه در حال پردازش دستور می باشد")
            metersFixture.report(44, '{"com":5,"result":"Balance 98,500"}')
            compare(findChild(d.contentItem, "gsmResult").text, "Balance 98,500")
            // The row stays open; back shows the USSD row, still unchanged.
            mouseClick(findChild(d.contentItem, "gsmOperatorsBack"))
            compare(findChild(d.contentItem, "gsmUssdButton").text, Loc.s.gsmRunUssd)
        }

        function test_typedCode() {
            var d = openDialog()
            mouseClick(findChild(d.contentItem, "gsmUssdButton"))
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var r = newest()
            tryCompare(r, "opened", true)
            keyClick(Qt.Key_Asterisk)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_NumberSign)
            compare(findChild(r.contentItem, "renameField").text, "*100#")
            mouseClick(findChild(r.contentItem, "renameConfirm"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(metersFixture.sent()[1], '{"id":44,"com":5,"ussd":"*100#","cancel":0}')
            compare(findChild(d.contentItem, "gsmUssdButton").text, "*100#")
        }

        function test_internetSwitch_data() { return languages_data() }
        function test_internetSwitch(data) {
            Loc.setLanguage(data.language)
            var d = openDialog()
            var sw = findChild(d.contentItem, "gsmInternetSwitch")
            verify(sw.enabled)
            verify(sw.checked)
            verify(!findChild(d.contentItem, "gsmInternetMessagingOnly").visible)
            // Off asks first; "Cancel" sends nothing and leaves it on.
            mouseClick(sw)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            var c = newest()
            tryCompare(c, "opened", true)
            mouseClick(findChild(c.contentItem, "confirmationCancel"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(metersFixture.sent(), ['{"id":44,"com":4}'])
            verify(sw.checked)
            // "Ok" sends; the switch waits for the board.
            mouseClick(sw)
            tryVerify(function() { return DialogHost.openDialogs.length === 2 })
            c = newest()
            tryCompare(c, "opened", true)
            mouseClick(findChild(c.contentItem, "confirmationOk"))
            tryVerify(function() { return DialogHost.openDialogs.length === 1 })
            compare(metersFixture.sent()[1], '{"id":44,"enableInternet":0,"com":2}')
            verify(sw.checked)
            metersFixture.report(44, '{"enableInternet":0}')
            verify(!sw.checked)
            // On goes at once.
            mouseClick(sw)
            compare(metersFixture.sent()[2], '{"id":44,"enableInternet":1,"com":2}')
            compare(DialogHost.openDialogs.length, 1)
        }

        function test_messagingRight_data() {
            return [{tag: "administrator", admin: true, sms: -1, allowed: true},
                    {tag: "member holding the messaging right", admin: false, sms: 1, allowed: true},
                    {tag: "member without it", admin: false, sms: 0, allowed: false},
                    {tag: "no member row", admin: false, sms: -1, allowed: false}]
        }
        function test_messagingRight(data) {
            metersFixture.setAdmin(data.admin)
            metersFixture.setMember(data.sms)
            var d = openDialog()
            var sw = findChild(d.contentItem, "gsmInternetSwitch")
            var ussd = findChild(d.contentItem, "gsmUssdButton")
            var charge = findChild(d.contentItem, "gsmChargeButton")
            compare(sw.enabled, data.allowed)
            compare(ussd.enabled, data.allowed)
            compare(charge.enabled, data.allowed)
            compare(findChild(d.contentItem, "gsmInternetMessagingOnly").visible, !data.allowed)
            var notice = findChild(d.contentItem, "gsmUssdMessagingOnly")
            compare(notice.visible, !data.allowed)
            compare(notice.text, Loc.s.gsmMessagingOnly)
            mouseClick(ussd)
            if (data.allowed) {
                tryVerify(function() { return DialogHost.openDialogs.length === 2 })
                var r = newest()
                tryCompare(r, "opened", true)
                keyClick(Qt.Key_Asterisk)
                keyClick(Qt.Key_1)
                keyClick(Qt.Key_NumberSign)
                mouseClick(findChild(r.contentItem, "renameConfirm"))
                tryVerify(function() { return DialogHost.openDialogs.length === 1 })
                compare(metersFixture.sent(), ['{"id":44,"com":4}', '{"id":44,"com":5,"ussd":"*1#","cancel":0}'])
                return
            }
            mouseClick(charge)
            mouseClick(sw)
            wait(0)
            compare(DialogHost.openDialogs.length, 1)
            verify(!findChild(d.contentItem, "operatorCard").visible)
            compare(metersFixture.sent(), ['{"id":44,"com":4}'])
            verify(sw.checked)
        }
    }
}
