import QtQuick
import Quorvel

// A catalogue picture in a square (or round) box; the music picture where
// the record has none or it cannot be had.
//   MusicCollectionCover { url: song.cover; round: false }
Item {
    id: cover
    property string url
    property bool round: false

    Rectangle {
        id: box
        anchors.fill: parent
        radius: cover.round ? width / 2 : Metrics.radiusLarge
        color: Theme.surfaceRaised
        clip: true
        NetworkImageIO {
            anchors.fill: parent
            visible: cover.url !== ""
            url: cover.url
            defaultImage: "MusicDefault"
            fit: "cover"
        }
        Picture {
            anchors.centerIn: parent
            visible: cover.url === ""
            name: "MusicDefault"
            size: Math.min(cover.width, cover.height)
        }
    }
}
