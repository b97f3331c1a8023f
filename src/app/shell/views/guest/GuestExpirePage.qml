import QtQuick
import QtQuick.Controls
import Quorvel

// Route "/guestExpired": the guest link has expired. No control, no timer.
Page {
    id: page
    objectName: "GuestExpirePage"
    property string route: "/guestExpired"
    // The direction of the language also when the page is shown on its own.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    background: Rectangle { color: Theme.buildingBackground }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Metrics.pageMargin, Metrics.columnMaxWidth)
        spacing: Metrics.gapLarge

        Picture {
            objectName: "blockedPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            name: "Blocked"
            size: Math.min(page.width / 2, page.height / 2, Metrics.pagePicture)
        }
        Label {
            objectName: "guestExpiredText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Loc.s.accountExpired + "\n" + Loc.s.scanLoginCodeAgain
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
    }
}
