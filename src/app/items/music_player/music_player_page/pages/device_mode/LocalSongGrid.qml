import QtQuick
import QtQuick.Controls
import Quorvel.items
// The cards' grid of the songs and artists tabs: columns of at most two
// hundred pixels, cards four wide to five high, 10 px apart.
GridView {
    id: grid
    readonly property int columns: Math.max(1, Math.ceil(width / (Metrics.fieldWidth * 2)))
    cellWidth: Math.floor(width / columns)
    cellHeight: Math.floor(cellWidth / 0.8)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
}
