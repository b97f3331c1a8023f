import QtQuick
import QtQml.Models
import Quorvel.toolkit

// Whole pages side by side, swiped one at a time, each page as large as the
// view, the first page at the reading direction's start (the right in Persian
// and Arabic). A list view of the pages rather than a SwipeView: the
// SwipeView lays its pages out left to right again whenever its size
// changes, over the places a mirrored list gives them, so that mirrored its
// second page can lie outside the view.
//   PageSwiper {
//       currentIndex: 0                  // the page in view; set it to move there
//       Item { ... }                     // the pages, in order (or pages: aList)
//   }
// Pages made from a model instead: set `model` and a `delegate` sized to the
// view (width: ListView.view.width; height: ListView.view.height) and no pages.
ListView {
    id: view
    default property list<Item> pages
    // True once the pages are in: index changes before that are not the user's.
    readonly property bool ready: d.ready

    QtObject {
        id: d
        property bool ready: false
        // Settles once on the next turn of the event loop, however many
        // changes asked for it in this one.
        property Timer settleLater: Timer {
            interval: 0
            onTriggered: d.settle()
        }

        function size() {
            for (var i = 0; i < view.pages.length; ++i) {
                var page = view.pages[i]
                page.width = Qt.binding(function() { return view.width })
                page.height = Qt.binding(function() { return view.height })
            }
        }
        // The current page into view again, once a new size has reached the pages.
        function settle() {
            // Pages that came after the view was made: the first one is current.
            if (view.currentIndex < 0 && view.count > 0)
                view.currentIndex = 0
            if (view.currentIndex >= 0 && !view.moving)
                view.positionViewAtIndex(view.currentIndex, ListView.Beginning)
        }
    }

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    boundsBehavior: Flickable.StopAtBounds
    // The current index is the swiper's own, not the list's highlight range:
    // while the view has no size yet every page lies at the start and the
    // range would take the last one, and a resize would move it again.
    highlightRangeMode: ListView.NoHighlightRange
    clip: true
    // Every page is kept alive and in its place, also the ones out of view.
    cacheBuffer: 100000
    model: ObjectModel {
        children: view.pages
    }

    // A swipe ends on a page: that page becomes the current one.
    onMovementEnded: {
        var i = indexAt(contentX + width / 2, contentY + height / 2)
        if (i >= 0 && i !== currentIndex)
            currentIndex = i
        else
            d.settle()
    }
    onCurrentIndexChanged: if (!moving) d.settle()
    onWidthChanged: d.settleLater.restart()
    onHeightChanged: d.settleLater.restart()
    onCountChanged: d.settleLater.restart()
    // The list lays resized pages out again later, from its own end in
    // right-to-left layouts: the current page is brought back after that too.
    onOriginXChanged: d.settleLater.restart()
    onContentWidthChanged: d.settleLater.restart()
    onPagesChanged: d.size()
    Component.onCompleted: {
        d.size()
        d.ready = true
        d.settleLater.restart()
    }
}
