import QtQuick
import QtQuick.Controls
import Quorvel

// Stand-in for the drawer of the building list: it shows who is signed in
// and says what the drawer will hold (synchronisation, adding a device, the
// package manager, settings, the inbox and sign-out) until that work is built.
Drawer {
    id: drawer
    objectName: "dashboardDrawer"
    property string userName

    edge: Loc.isRtl ? Qt.RightEdge : Qt.LeftEdge
    width: 300
    background: Rectangle { color: Theme.dialogBackground }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14
        Picture { name: "User"; size: 56 }
        Label {
            text: drawer.userName
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
            font.bold: true
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: Loc.s.drawerComingSoon
            color: Theme.textColor36
            font.pixelSize: Metrics.fontSmall
        }
        Label {
            text: Loc.s.version + " " + Statics.appVersion
            color: Theme.textColor36
            font.pixelSize: Metrics.fontBody
        }
    }
}
