import QtQuick
import QtQuick.Controls
import Quorvel

// The page of a tab that a later version brings (Wi-Fi, clock, location).
SettingsTab {
    id: t
    property string picture
    objectName: "laterSettingsTab"
    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: Metrics.gap
        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: t.picture
            size: Metrics.iconLarge
            color: Theme.muted
        }
        Label {
            width: parent.width
            text: Loc.s.settingsTabLater
            color: Theme.textColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Metrics.fontBody
        }
    }
}
