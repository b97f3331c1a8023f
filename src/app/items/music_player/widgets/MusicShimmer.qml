import QtQuick
import Quorvel.items
// A loading placeholder shape whose colour pulses while it is shown.
//   MusicShimmer { width: 100; height: 100; radius: MusicCardSizes.radius }
Rectangle {
    id: shimmer
    color: Theme.surfaceRaised
    SequentialAnimation on color {
        loops: Animation.Infinite
        running: shimmer.visible
        ColorAnimation { to: Theme.divider; duration: MusicCardSizes.shimmerPeriod }
        ColorAnimation { to: Theme.surfaceRaised; duration: MusicCardSizes.shimmerPeriod }
    }
}
