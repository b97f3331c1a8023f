import QtQuick
import Quorvel

// A bare page for the guest-request dialog to open over, mirrored like the
// application's window in Persian and Arabic.
Rectangle {
    objectName: "guestRequestHost"
    color: Theme.buildingBackground
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true
}
