import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel

// A catalogue picture from the cover cache (memory, then disk, then the
// network), cut to rounded corners or a circle. The fallback picture shows
// while the cover is missing, loading or failed, and for an empty address
// (a record without a cover, or a name that could make no safe address).
//   MusicCover { url: model.cover; fallback: "MusicDefault"; circle: true }
Item {
    id: cover
    property string url
    // A picture name of ImagesList: "MusicDefault", "MusicDefaultSpecial", "Artist".
    property string fallback: "MusicDefault"
    property bool circle: false
    property real radius: 0
    // "cover" keeps the middle of the picture, "fill" stretches it.
    property string fit: "cover"
    readonly property bool showsFallback: loader.status !== NetworkImageLoader.Ready
                                          || picture.status === Image.Error

    NetworkImageLoader {
        id: loader
        url: cover.url
    }
    Image {
        id: picture
        objectName: "coverPicture"
        anchors.fill: parent
        visible: false
        source: loader.source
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
        source: picture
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
