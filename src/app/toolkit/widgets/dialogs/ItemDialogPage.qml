import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// One swipeable page of an item dialog: a card with its title above a
// scrolling list of its controls (usually ItemDialogButtons).
//   ItemDialogPage { title: "Sensor"; ItemDialogButton { text: "..."; action: function() {...} } }
Rectangle {
    id: page
    property string title
    default property alias children_: list.data

    objectName: "itemDialogPage"
    color: Theme.dialogBackground
    radius: Metrics.radiusLarge

    Label {
        id: heading
        objectName: "itemDialogPageTitle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Metrics.gap
        text: page.title
        color: Theme.textColor
        font.pixelSize: Metrics.fontLarge
        horizontalAlignment: Text.AlignLeft
    }
    Flickable {
        id: flick
        objectName: "itemDialogPageList"
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Metrics.gap
        contentHeight: list.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // A page longer than its room shows its bar all the time: a row cut
        // off at the bottom says nothing of the rows below it. The bar
        // stands in the page's margin at the reading direction's end.
        ScrollBar.vertical: ScrollBar {
            objectName: "itemDialogPageScrollBar"
            parent: page
            anchors.top: flick.top
            anchors.bottom: flick.bottom
            anchors.left: flick.right
            anchors.leftMargin: Metrics.hairline
            width: Metrics.spacing
            padding: 0
            policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        Column {
            id: list
            width: parent.width
            spacing: Metrics.gap
            topPadding: Metrics.gap
        }
    }
}
