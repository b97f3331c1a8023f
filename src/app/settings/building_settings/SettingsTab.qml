import QtQuick
import Quorvel.settings

// One tab of the building settings dialog: the dialog shows the tab's title
// and left-bar controls in its frame and the tab itself as its page. A new
// tab object is made on every press of its bar button.
Item {
    property int buildingId: 0
    // The settings dialog: nested dialogs open over it, some flows close it.
    property BaseDialogStructure dialog
    property string title
    property list<Item> leftBar
}
