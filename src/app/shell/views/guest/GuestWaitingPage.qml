import QtQuick
import QtQuick.Controls
import Quorvel

// Route "/guestWaiting": the administrator has not confirmed this guest link
// yet. No control, no timer: the session leaves the page once the
// confirmation arrives through the broker and the account is synchronised.
Page {
    objectName: "GuestWaitingPage"
    property string route: "/guestWaiting"
    // The direction of the language also when the page is shown on its own.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    background: Rectangle { color: Theme.buildingBackground }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Metrics.pageMargin, Metrics.columnMaxWidth)
        spacing: Metrics.gapLarge

        Label {
            objectName: "guestWaitingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Loc.s.waitForAdminConfirmation
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
    }
}
