import QtQuick
import Quorvel

// The page bar's upload mark: shown while songs go to the board's card; a press shows the queue.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId

}
