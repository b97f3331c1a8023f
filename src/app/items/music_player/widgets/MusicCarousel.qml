import QtQuick
import Quorvel.items
// The carousel of special items on the catalogue tabs: pages 350 wide and
// 200 high, moving on by themselves every 4 s with an 800 ms slide and
// starting again after the last; one shimmering banner while the list is
// empty. A tap or long press hands on the card's record id.
//   MusicCarousel { model: specialSongs; fallback: "MusicDefaultSpecial"; hasLongPress: true
//                   onPressed: (recordId) => ...; onLongPress: (recordId) => ... }
Item {
    id: carousel
    property CatalogueList model
    property string fallback: "MusicDefaultSpecial"
    property bool hasLongPress: false
    // Off in pictures and tests that must not move.
    property bool autoPlay: true
    readonly property alias currentIndex: pages.currentIndex

    signal pressed(int recordId)
    signal longPress(int recordId)

    implicitHeight: MusicCardSizes.carouselHeight

    MusicSpecialCardWidget {
        objectName: "carouselPlaceholder"
        visible: !carousel.model || carousel.model.count === 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(MusicCardSizes.carouselPage, carousel.width)
        height: MusicCardSizes.carouselHeight
        shimmer: true
    }
    ListView {
        id: pages
        objectName: "carouselPages"
        anchors.fill: parent
        visible: count > 0
        orientation: ListView.Horizontal
        clip: true
        model: carousel.model
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - MusicCardSizes.carouselPage) / 2
        preferredHighlightEnd: (width + MusicCardSizes.carouselPage) / 2
        highlightMoveDuration: MusicCardSizes.carouselSlide
        boundsBehavior: Flickable.StopAtBounds
        delegate: MusicSpecialCardWidget {
            required property string key
            required recordId
            required title
            required subTitle
            required property string specialCover
            objectName: "carouselCard_" + key
            width: MusicCardSizes.carouselPage
            height: MusicCardSizes.carouselHeight
            cover: specialCover
            fallback: carousel.fallback
            hasLongPress: carousel.hasLongPress
            onPressed: (rid) => carousel.pressed(rid)
            onLongPress: (rid) => carousel.longPress(rid)
        }
    }
    Timer {
        interval: MusicCardSizes.carouselInterval
        repeat: true
        running: carousel.autoPlay && carousel.visible && pages.count > 1
        onTriggered: pages.currentIndex = (pages.currentIndex + 1) % pages.count
    }
}
