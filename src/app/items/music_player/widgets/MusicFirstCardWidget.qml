import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A small catalogue card: a square (or round) picture with the title and an
// optional subtitle under it; songs and artists in grids. Its width follows
// the window (150 from 768 on, else 100, all of `availableWidth` when the
// window is 100 or narrower), plus a margin all round.
//   MusicFirstCardWidget {
//       recordId: model.recordId; cover: model.cover; fallback: "MusicDefault"
//       title: model.title; subTitle: model.subTitle; circle: false; shimmer: false
//       hasLongPress: true
//       onPressed: (recordId) => ...          // a tap
//       onLongPress: (recordId) => ...        // only when hasLongPress
//   }
Item {
    id: card
    property int recordId
    property string cover
    property string fallback: "MusicDefault"
    property string title
    property string subTitle
    property bool circle: false
    property bool shimmer: false
    property bool hasLongPress: false
    property real windowWidth: Window.width
    property real availableWidth: parent ? parent.width : 0
    readonly property real cardWidth: MusicCardSizes.firstWidth(windowWidth, availableWidth - 2 * MusicCardSizes.margin)

    signal pressed(int recordId)
    signal longPress(int recordId)

    implicitWidth: cardWidth + 2 * MusicCardSizes.margin
    implicitHeight: column.implicitHeight + 2 * MusicCardSizes.margin
    width: implicitWidth
    height: implicitHeight

    ColumnLayout {
        id: column
        x: MusicCardSizes.margin
        y: MusicCardSizes.margin
        width: card.cardWidth
        spacing: MusicCardSizes.margin

        MusicCover {
            objectName: "firstCardCover"
            visible: !card.shimmer
            Layout.preferredWidth: card.cardWidth
            Layout.preferredHeight: card.cardWidth
            url: card.cover
            fallback: card.fallback
            circle: card.circle
            radius: MusicCardSizes.radius
        }
        MusicShimmer {
            objectName: "firstCardShimmer"
            visible: card.shimmer
            Layout.preferredWidth: card.cardWidth
            Layout.preferredHeight: card.cardWidth
            radius: card.circle ? width / 2 : MusicCardSizes.radius
        }
        Label {
            objectName: "firstCardTitle"
            visible: !card.shimmer
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            color: Theme.textColor
            font.pointSize: MusicCardSizes.firstTitleSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Label {
            objectName: "firstCardSubTitle"
            visible: !card.shimmer && card.subTitle.length > 0
            Layout.fillWidth: true
            text: card.subTitle
            textFormat: Text.PlainText
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        // The title and subtitle bars of a placeholder (both, subtitle or not).
        MusicShimmer {
            objectName: "firstCardBarTitle"
            visible: card.shimmer
            Layout.fillWidth: true
            Layout.leftMargin: MusicCardSizes.barInsetStart
            Layout.rightMargin: MusicCardSizes.barInsetEnd
            Layout.preferredHeight: MusicCardSizes.barHeight
            radius: MusicCardSizes.barRadius
        }
        MusicShimmer {
            objectName: "firstCardBarSubTitle"
            visible: card.shimmer
            Layout.fillWidth: true
            Layout.leftMargin: MusicCardSizes.barInsetStart
            Layout.rightMargin: MusicCardSizes.barInsetEnd
            Layout.preferredHeight: MusicCardSizes.barHeight
            radius: MusicCardSizes.barRadius
        }
    }
    MouseArea {
        objectName: "firstCardArea"
        anchors.fill: parent
        enabled: !card.shimmer
        onClicked: card.pressed(card.recordId)
        onPressAndHold: {
            if (card.hasLongPress)
                card.longPress(card.recordId)
        }
    }
}
