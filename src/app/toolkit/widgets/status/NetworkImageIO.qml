import QtQuick
import Quorvel.toolkit

// A picture from a web address through the image cache (in memory and on
// disk), with a fallback: nothing is drawn while it loads, and when the
// download or the decoding fails `defaultImage` (a picture name) is shown
// instead; the failure goes nowhere else.
//
//   NetworkImageIO { url: album.cover; defaultImage: "MusicDefault"; fit: "cover" }
Item {
    id: root
    property alias url: loader.url
    property string defaultImage
    // "fill" (stretched to the box), "fitWidth" (the box's width, cut below) or
    // "cover" (the box filled, the picture's middle kept).
    property string fit: "fill"
    readonly property alias status: loader.status
    readonly property bool showsDefault: loader.status === NetworkImageLoader.Error
                                         || picture.status === Image.Error

    NetworkImageLoader { id: loader }

    Item {
        anchors.fill: parent
        clip: root.fit !== "fill"
        Image {
            id: picture
            objectName: "networkPicture"
            visible: loader.status === NetworkImageLoader.Ready && status === Image.Ready
            source: loader.source
            asynchronous: false
            width: parent.width
            height: root.fit === "fitWidth" && implicitWidth > 0
                    ? parent.width * implicitHeight / implicitWidth
                    : parent.height
            fillMode: root.fit === "cover" ? Image.PreserveAspectCrop : Image.Stretch
        }
    }
    Picture {
        objectName: "defaultPicture"
        anchors.centerIn: parent
        visible: root.showsDefault
        name: root.defaultImage
        size: Math.min(root.width, root.height)
    }
}
