import QtQuick
import Quorvel

// The bar of what the zone plays, under the music page; a press opens the now-playing dialog.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property bool narrow: false
    // A category of the song was chosen in the now-playing dialog.
    signal searchRequested(string text)
}
