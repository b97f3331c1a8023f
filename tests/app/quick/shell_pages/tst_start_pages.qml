import QtQuick
import QtTest
import Quorvel

// The splash page (fade-in after 1 s, Retry after 20 s, a fresh start with the
// same route parameters) and the update page's two links, with the timers
// fired by the test instead of waited for. Sign-in and links are recorded by
// `fakeCloud` (shell_pages_hooks.cpp).
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: splashComponent
        SplashPage { anchors.fill: parent }
    }
    Component {
        id: updateComponent
        UpdatePage { anchors.fill: parent }
    }

    TestCase {
        name: "StartPages"
        when: windowShown

        function init() {
            fakeCloud.reset()
            Loc.setLanguage("fa")
        }

        function test_splashSignsInFadesAndOffersRetry() {
            Router.replaceAll("/", { guest: "link-9" })
            var page = createTemporaryObject(splashComponent, root)
            verify(page)
            compare(fakeCloud.signIns, 1)
            compare(fakeCloud.signInArguments.guest, "link-9")

            var logo = findChild(page, "splashLogo")
            verify(page.fade)
            compare(logo.opacity, 0)
            findChild(page, "fadeTimer").triggered()   // 1 second
            verify(!page.fade)
            tryCompare(logo, "opacity", 1)

            var retry = findChild(page, "retryButton")
            verify(findChild(page, "splashProgress").visible)
            verify(!retry.visible)
            findChild(page, "retryTimer").triggered()  // 20 seconds
            verify(retry.visible)
            verify(!findChild(page, "splashProgress").visible)
            compare(retry.text, "تلاش مجدد")

            Router.replaceAll("/dashboard")
            mouseClick(retry)
            compare(Router.current, "/")
            compare(Router.depth, 1)
            compare(Router.arguments.guest, "link-9")  // the same sign-in again
        }

        function test_splashWordsFollowTheLanguage_data() {
            return [
                { tag: "fa", language: "fa", version: "نسخه", retry: "تلاش مجدد" },
                { tag: "en", language: "en", version: "Version", retry: "Retry" },
                { tag: "ar", language: "ar", version: "الإصدار", retry: "أعد المحاولة" },
            ]
        }
        function test_splashWordsFollowTheLanguage(data) {
            Loc.setLanguage(data.language)
            var page = createTemporaryObject(splashComponent, root)
            compare(findChild(page, "versionWord").text, data.version)
            compare(findChild(page, "retryButton").text, data.retry)
            compare(findChild(page, "versionNumber").text, "9.6.8")
            // The version row reads right to left in every language.
            verify(findChild(page, "versionWord").x > findChild(page, "versionNumber").x)
        }

        function test_updatePageLinks() {
            Loc.setLanguage("en")
            var page = createTemporaryObject(updateComponent, root)
            // The buttons are clicked where the page's layouts have placed them.
            waitForItemPolished(findChild(page, "downloadButton").parent.parent)
            waitForItemPolished(findChild(page, "downloadButton").parent)
            // Persian in every language.
            compare(findChild(page, "updateText").text.indexOf("این نسخه"), 0)
            mouseClick(findChild(page, "downloadButton"))
            mouseClick(findChild(page, "webAppButton"))
            compare(fakeCloud.openedLinks.length, 2)
            compare(fakeCloud.openedLinks[0], "https://www.quorvel.invalid/download")
            compare(fakeCloud.openedLinks[1], "https://app.quorvel.invalid/")
        }
    }
}
