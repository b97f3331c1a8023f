import QtQuick
import Quorvel

// The picture of what a zone plays: the catalogue's cover of an online song
// (once it has arrived), else our own picture of the source.
//   MusicCover { zone: aMusicPlaying; width: 35; height: 35 }
Item {
    id: cover
    property MusicPlaying zone
    property real radius: Metrics.radiusSwatch
    property color tint: Theme.textColor
    readonly property bool fromCatalogue: loader.status === NetworkImageLoader.Ready
    readonly property url loaderSource: loader.source

    NetworkImageLoader {
        id: loader
        url: cover.zone !== null ? cover.zone.coverUrl : ""
    }
    Rectangle {
        anchors.fill: parent
        radius: cover.radius
        color: Theme.surfaceRaised
        clip: true
        Image {
            objectName: "musicCoverPicture"
            anchors.fill: parent
            visible: cover.fromCatalogue
            source: cover.fromCatalogue ? loader.source : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Picture {
            objectName: "musicCoverOwn"
            anchors.centerIn: parent
            visible: !cover.fromCatalogue
            size: Math.min(cover.width, cover.height) * 0.7
            name: cover.zone !== null ? cover.zone.coverPicture : "MusicDisc"
            color: cover.tint
        }
    }
}
