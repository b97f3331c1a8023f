import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A wide catalogue card: the texts over a faded copy of the picture, the
// picture itself at the end of the row; playlists, songs of a dialog and the
// headers of the album, artist and playlist dialogs. Its width follows the
// window: `cardWidth` when the window is wider (400 for the default 320 from
// a 768 window on), else all of `availableWidth`; its height is `cardHeight`,
// at most 300.
//   MusicSecondCardWidget {
//       recordId: model.recordId; cover: model.cover; title: model.title; subTitle: model.subTitle
//       cardHeight: 80; cardWidth: 320; fontSize: 0 (the theme's size); shimmer: false
//       inert: false                         // true: taps do nothing (a card without onPressed)
//       hasLongPress: true
//       tail: Component { ... }              // shown at the start edge over the texts
//       onPressed: (recordId) => ...
//       onLongPress: (recordId) => ...       // only when hasLongPress
//   }
Item {
    id: card
    property int recordId
    property string cover
    property string fallback: "MusicDefault"
    property string title
    property string subTitle
    property real cardHeight: MusicCardSizes.secondHeight
    property real cardWidth: MusicCardSizes.secondWidth
    property real fontSize: 0
    property bool shimmer: false
    property bool inert: false
    property bool hasLongPress: false
    property Component tail
    property real windowWidth: Window.width
    property real availableWidth: parent ? parent.width : 0
    readonly property real shownHeight: MusicCardSizes.secondHeightFor(cardHeight)
    readonly property real shownWidth: MusicCardSizes.secondWidthFor(windowWidth, cardWidth,
                                                                     availableWidth - 2 * MusicCardSizes.margin)

    signal pressed(int recordId)
    signal longPress(int recordId)

    implicitWidth: shownWidth + 2 * MusicCardSizes.margin
    implicitHeight: shownHeight + 2 * MusicCardSizes.margin
    width: implicitWidth
    height: implicitHeight

    MusicShimmer {
        objectName: "secondCardShimmer"
        visible: card.shimmer
        x: MusicCardSizes.margin
        y: MusicCardSizes.margin
        width: card.shownWidth
        height: card.shownHeight
        radius: MusicCardSizes.radius
    }
    Rectangle {
        id: face
        objectName: "secondCardFace"
        visible: !card.shimmer
        x: MusicCardSizes.margin
        y: MusicCardSizes.margin
        width: card.shownWidth
        height: card.shownHeight
        radius: MusicCardSizes.radius
        color: Theme.flowMenuColor
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                MusicCover {
                    id: fadedCopy
                    objectName: "secondCardFaded"
                    anchors.fill: parent
                    // Only a real picture is worth a faded copy: the
                    // fallback's icon would stand a second time mid-card.
                    opacity: fadedCopy.showsFallback ? 0 : 0.2
                    url: card.cover
                    fallback: card.fallback
                    radius: MusicCardSizes.radius
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    // Clear of the tail, whichever edge it stands at.
                    anchors.leftMargin: MusicCardSizes.textInset + tailLoader.width
                    anchors.right: parent.right
                    anchors.rightMargin: MusicCardSizes.textInset + tailLoader.width
                    spacing: card.fontSize > 0 ? card.fontSize * 1.5 : MusicCardSizes.margin
                    LayoutMirroring.enabled: false
                    Label {
                        objectName: "secondCardTitle"
                        width: parent.width
                        text: card.title
                        textFormat: Text.PlainText
                        color: Theme.textColor
                        font.pixelSize: card.fontSize > 0 ? card.fontSize : Metrics.fontBody
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        LayoutMirroring.enabled: Loc.isRtl
                    }
                    Label {
                        objectName: "secondCardSubTitle"
                        width: parent.width
                        text: card.subTitle
                        textFormat: Text.PlainText
                        color: Theme.muted
                        font.pixelSize: card.fontSize > 0 ? card.fontSize : Metrics.fontBody
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        LayoutMirroring.enabled: Loc.isRtl
                    }
                }
                Loader {
                    id: tailLoader
                    objectName: "secondCardTail"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    sourceComponent: card.tail
                    z: 1
                }
            }
            MusicCover {
                objectName: "secondCardCover"
                Layout.preferredWidth: card.shownHeight
                Layout.preferredHeight: card.shownHeight
                url: card.cover
                fallback: card.fallback
                radius: MusicCardSizes.radius
            }
        }
    }
    MouseArea {
        objectName: "secondCardArea"
        anchors.fill: parent
        // Under the face, so that the buttons of a tail take their own taps.
        z: -1
        enabled: !card.shimmer && !card.inert
        onClicked: card.pressed(card.recordId)
        onPressAndHold: {
            if (card.hasLongPress)
                card.longPress(card.recordId)
        }
    }
}
