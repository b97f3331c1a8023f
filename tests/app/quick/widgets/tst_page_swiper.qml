import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The page swiper under real drags: the first page at the reading
// direction's start, the next one a swipe towards it (leftwards in English,
// rightwards in Persian and Arabic), the page in view kept through resizes
// (the fault of a pager that laid its pages out left to right again on a
// resize), a page's own button pressed where it shows, a swipe past the last
// page going nowhere, a swiper that opens on its second page, and pages made
// from a model that comes after the swiper.
Item {
    id: scene
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Component {
        id: threePages
        Item {
            id: box
            property alias swiper: swiper
            property int pressed: 0
            // Sized after the swiper is made, as a dialog's layout does.
            width: 0
            height: 0
            PageSwiper {
                id: swiper
                anchors.fill: parent
                Rectangle { objectName: "page0"; color: Theme.surface }
                Rectangle { objectName: "page1"; color: Theme.surfaceRaised }
                Rectangle {
                    objectName: "page2"
                    color: Theme.surface
                    Button {
                        objectName: "page2Button"
                        anchors.centerIn: parent
                        text: "2"
                        onClicked: box.pressed++
                    }
                }
            }
        }
    }
    Component {
        id: secondFirst
        Item {
            property alias swiper: swiper
            width: 400
            height: 300
            PageSwiper {
                id: swiper
                anchors.fill: parent
                currentIndex: 1
                Item { objectName: "page0" }
                Item { objectName: "page1" }
            }
        }
    }

    Component {
        id: modelPages
        Item {
            property alias swiper: swiper
            property var names: []
            width: 400
            height: 300
            PageSwiper {
                id: swiper
                anchors.fill: parent
                model: parent.names
                delegate: Item {
                    required property string modelData
                    objectName: modelData
                    width: ListView.view.width
                    height: ListView.view.height
                }
            }
        }
    }

    TestCase {
        name: "PageSwiper"
        when: windowShown

        function languages() {
            return [{tag: "en", language: "en"}, {tag: "fa", language: "fa"}, {tag: "ar", language: "ar"}]
        }

        function cleanup() {
            Loc.setLanguage("en")
        }

        function make(component) {
            var box = createTemporaryObject(component, scene)
            verify(box)
            return box
        }

        // The only page whose left edge lies on the swiper's, the others out of
        // view (a resize's new layout reaches the pages a moment later).
        function verifyShown(swiper, index) {
            tryVerify(function() {
                if (swiper.moving || swiper.currentIndex !== index)
                    return false
                for (var i = 0; i < swiper.pages.length; ++i) {
                    var x = swiper.pages[i].mapToItem(swiper, 0, 0).x
                    if (i === index ? Math.abs(x) >= 1 : Math.abs(x) < swiper.width - 1)
                        return false
                }
                return true
            }, 3000, "page " + index + " alone in view")
        }

        // One swipe towards the reading direction's end (onwards) or back.
        function swipe(swiper, onwards) {
            var leftwards = onwards !== Loc.isRtl
            mouseDrag(swiper, swiper.width * (leftwards ? 0.8 : 0.2), swiper.height / 2,
                      (leftwards ? -0.6 : 0.6) * swiper.width, 0)
            tryVerify(function() { return !swiper.moving })
        }

        function test_swipes_data() { return languages() }

        function test_swipes(data) {
            Loc.setLanguage(data.language)
            var box = make(threePages)
            var swiper = box.swiper
            box.width = 400
            box.height = 300
            waitForItemPolished(swiper)
            verifyShown(swiper, 0)
            // The next page lies on the side the swipe comes from.
            var next = swiper.pages[1].mapToItem(swiper, 0, 0).x
            verify(Loc.isRtl ? next < 0 : next > 0)

            swipe(swiper, true)
            verifyShown(swiper, 1)
            // A resize keeps the page in view.
            box.width = 520
            box.height = 320
            waitForItemPolished(swiper)
            verifyShown(swiper, 1)

            swipe(swiper, true)
            verifyShown(swiper, 2)
            mouseClick(findChild(swiper, "page2Button"))
            compare(box.pressed, 1)
            // Past the last page: it stays.
            swipe(swiper, true)
            verifyShown(swiper, 2)

            swipe(swiper, false)
            verifyShown(swiper, 1)
            box.width = 400
            waitForItemPolished(swiper)
            verifyShown(swiper, 1)
            swipe(swiper, false)
            verifyShown(swiper, 0)
            // Set from outside, the index brings its page.
            swiper.currentIndex = 2
            verifyShown(swiper, 2)
        }

        function test_modelPagesComeLater_data() { return languages() }

        // Pages made from a model that arrives after the swiper: the first is
        // current and in view, the next one a swipe on.
        function test_modelPagesComeLater(data) {
            Loc.setLanguage(data.language)
            var box = make(modelPages)
            var swiper = box.swiper
            waitForItemPolished(swiper)
            box.names = ["zones", "users"]
            tryCompare(swiper, "currentIndex", 0)
            var first = findChild(swiper, "zones")
            tryVerify(function() { return Math.abs(first.mapToItem(swiper, 0, 0).x) < 1 })
            swipe(swiper, true)
            tryCompare(swiper, "currentIndex", 1)
            var second = findChild(swiper, "users")
            tryVerify(function() { return Math.abs(second.mapToItem(swiper, 0, 0).x) < 1 })
        }

        function test_opensOnTheSecondPage_data() { return languages() }

        function test_opensOnTheSecondPage(data) {
            Loc.setLanguage(data.language)
            var swiper = make(secondFirst).swiper
            waitForItemPolished(swiper)
            verifyShown(swiper, 1)
            swipe(swiper, false)
            verifyShown(swiper, 0)
        }
    }
}
