import QtQuick
import QtQuick.Controls
import Quorvel.items
// A catalogue pill: a round picture at the left, the title and subtitle, a
// forward arrow at the right, over a faded copy of the picture; albums and
// artists in lists. Laid out from the left whatever the language. Width 400
// from a 768 window on, 320 above 320, else all of `availableWidth`.
//   MusicThirdCardWidget {
//       recordId: model.recordId; cover: model.cover; title: model.title; subTitle: model.subTitle
//       onPressed: (recordId) => ...
//   }
Item {
    id: card
    property int recordId
    property string cover
    property string fallback: "MusicDefault"
    property string title
    property string subTitle
    property real windowWidth: Window.width
    property real availableWidth: parent ? parent.width : 0
    readonly property real shownWidth: MusicCardSizes.thirdWidth(windowWidth, availableWidth - 2 * MusicCardSizes.margin)

    signal pressed(int recordId)

    implicitWidth: shownWidth + 2 * MusicCardSizes.margin
    implicitHeight: MusicCardSizes.pillHeight + 2 * MusicCardSizes.margin
    width: implicitWidth
    height: implicitHeight
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        objectName: "thirdCardFace"
        x: MusicCardSizes.margin
        y: MusicCardSizes.margin
        width: card.shownWidth
        height: MusicCardSizes.pillHeight
        radius: MusicCardSizes.pillRadius
        color: Theme.flowMenuColor
        clip: true

        MusicCover {
            id: fadedCopy
            objectName: "thirdCardFaded"
            anchors.fill: parent
            // Only a real picture is worth a faded copy: the fallback's
            // icon would stand a second time mid-card.
            opacity: fadedCopy.showsFallback ? 0 : 0.2
            url: card.cover
            fallback: card.fallback
            radius: MusicCardSizes.pillRadius
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: MusicCardSizes.pillTextInset
            anchors.right: arrow.left
            Label {
                objectName: "thirdCardTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                color: Theme.textColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "thirdCardSubTitle"
                width: parent.width
                text: card.subTitle
                textFormat: Text.PlainText
                color: Theme.muted
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        MusicCover {
            objectName: "thirdCardCover"
            anchors.left: parent.left
            width: MusicCardSizes.pillHeight
            height: MusicCardSizes.pillHeight
            url: card.cover
            fallback: card.fallback
            circle: true
        }
        Picture {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: MusicCardSizes.textInset
            anchors.verticalCenter: parent.verticalCenter
            name: "RightArrow"
            size: Metrics.iconSmall
        }
    }
    MouseArea {
        objectName: "thirdCardArea"
        anchors.fill: parent
        onClicked: card.pressed(card.recordId)
    }
}
