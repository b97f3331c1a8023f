import QtQuick
import Quorvel

// The storage of this computer: its music folders' songs in four tabs.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property int currentTab: 0
}
