import QtQuick
import QtQuick.Controls
import Quorvel.items
// The favourites of this computer's music: not kept yet.
Item {
    Label {
        objectName: "localFavourites"
        anchors.centerIn: parent
        text: Loc.s.localFavourites
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
    }
}
