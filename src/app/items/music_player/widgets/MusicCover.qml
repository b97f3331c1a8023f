import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel.items
// A catalogue picture from the cover cache (memory, then disk, then the
// network), cut to rounded corners or a circle. The fallback picture shows
// while the cover is missing, loading or failed, and for an empty address
// (a record without a cover, or a name that could make no safe address).
//   MusicCover { url: model.cover; fallback: "MusicDefault"; circle: true }
// A picture already at hand (a song's tag picture) is given as `picture`
// and shown instead of the catalogue's.
Item {
    id: cover
    property string url
    property string picture
    // A picture name of ImagesList: "MusicDefault", "MusicDefaultSpecial", "Artist".
    property string fallback: "MusicDefault"
    property bool circle: false
    property real radius: 0
    // "cover" keeps the middle of the picture, "fill" stretches it.
    property string fit: "cover"
    readonly property bool showsFallback: (cover.picture.length === 0 && loader.status !== NetworkImageLoader.Ready)
                                          || image.status === Image.Error

    NetworkImageLoader {
        id: loader
        url: cover.picture.length > 0 ? "" : cover.url
    }
    Image {
        id: image
        objectName: "coverPicture"
        anchors.fill: parent
        visible: false
        source: cover.picture.length > 0 ? cover.picture : loader.source
        fillMode: cover.fit === "fill" ? Image.Stretch : Image.PreserveAspectCrop
        smooth: true
    }
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: cover.circle ? width / 2 : cover.radius
        visible: false
    }
    OpacityMask {
        objectName: "coverShown"
        anchors.fill: parent
        source: image
        maskSource: shape
        visible: !cover.showsFallback
    }
    Rectangle {
        objectName: "coverFallback"
        anchors.fill: parent
        visible: cover.showsFallback
        radius: shape.radius
        color: Theme.surfaceRaised
        Picture {
            anchors.centerIn: parent
            name: cover.fallback
            size: Math.min(parent.width, parent.height) / 2
            color: Theme.muted
        }
    }
}
