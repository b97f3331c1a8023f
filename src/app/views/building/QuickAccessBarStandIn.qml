import QtQuick
import QtQuick.Controls
import Quorvel

// Stands in for the quick-access bar (scenes, programs, alarm, music,
// settings and the main menu) until it is built: a bar in its colour that
// says what it will hold.
Rectangle {
    id: bar
    property bool vertical: false
    objectName: "quickAccessBar"
    color: Theme.flowMenuColor
    implicitWidth: vertical ? 72 : 200
    implicitHeight: vertical ? 200 : 64

    Column {
        anchors.centerIn: parent
        width: bar.vertical ? bar.width - 8 : bar.width - 24
        spacing: 4
        rotation: 0
        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "Menu"
            size: 24
        }
        Label {
            width: parent.width
            text: Loc.s.quickAccessBarLater
            color: Theme.textColor36
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: bar.vertical ? 10 : 12
        }
    }
}
