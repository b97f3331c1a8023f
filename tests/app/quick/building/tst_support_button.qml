import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The building page's support button: a real click readies the support
// conversation for the open building and pushes its page over the building
// page; back returns to the building page.
Item {
    id: scene
    width: 600
    height: 960

    // The page stack as the root view keeps it: it follows the Router.
    StackView {
        id: stack
        anchors.fill: parent
    }
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
        function onPopped() { stack.pop() }
    }

    TestCase {
        name: "SupportButton"
        when: windowShown

        function cleanup() {
            stack.clear()
            BuildingTestHooks.signOut()
        }

        function test_opensConversation_data() {
            return [{tag: "home", buildingId: 1, name: "Demo home"},
                    {tag: "office", buildingId: 2, name: "Demo office"}]
        }
        function test_opensConversation(data) {
            // Both servers on a closed loopback port: the conversation's
            // fetch goes nowhere.
            verify(dashboardFixture.signInSample(true))
            verify(BuildingTestHooks.signInFixture(data.buildingId))
            Router.replaceAll("/building")
            tryVerify(function() { return stack.currentItem && stack.currentItem.objectName === "BuildingPage" && !stack.busy })
            var page = stack.currentItem
            var button = null
            tryVerify(function() { button = findChild(page, "supportButton"); return button !== null && button.visible && button.width > 0 })
            waitForItemPolished(page)
            mouseClick(button)
            tryVerify(function() { return stack.depth === 2 && stack.currentItem.objectName === "TicketConversationPage" && !stack.busy })
            compare(TicketPage.buildingName, data.name)
            stack.pop()
            tryVerify(function() { return stack.depth === 1 && stack.currentItem === page && !stack.busy })
        }
    }
}
