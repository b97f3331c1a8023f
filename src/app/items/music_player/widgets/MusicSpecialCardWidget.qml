import QtQuick
import QtQuick.Controls
import Quorvel.items
// A 2:1 catalogue banner: the special picture fills it, the title and
// optional subtitle stand near its right edge; the special items of the
// carousels. As wide as it is made, half as high.
//   MusicSpecialCardWidget {
//       recordId: model.recordId; cover: model.specialCover; fallback: "MusicDefaultSpecial"
//       title: model.title; subTitle: model.subTitle; shimmer: false; hasLongPress: true
//       onPressed: (recordId) => ...
//       onLongPress: (recordId) => ...       // only when hasLongPress
//   }
Item {
    id: card
    property int recordId
    property string cover
    property string fallback: "MusicDefaultSpecial"
    property string title
    property string subTitle
    property bool shimmer: false
    property bool hasLongPress: false

    signal pressed(int recordId)
    signal longPress(int recordId)

    implicitHeight: width / 2

    MusicShimmer {
        objectName: "specialCardShimmer"
        visible: card.shimmer
        anchors.fill: parent
        anchors.margins: MusicCardSizes.margin
        radius: MusicCardSizes.radius
    }
    MusicCover {
        objectName: "specialCardCover"
        visible: !card.shimmer
        anchors.fill: parent
        anchors.margins: MusicCardSizes.margin
        url: card.cover
        fallback: card.fallback
        fit: "fill"
        radius: MusicCardSizes.radius
    }
    Column {
        visible: !card.shimmer
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: MusicCardSizes.textInset
        width: parent.width / 2
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Label {
            objectName: "specialCardTitle"
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            color: Theme.onScrim
            font.pointSize: MusicCardSizes.specialTitleSize
            style: Text.Outline
            styleColor: Theme.shadow
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
        }
        Label {
            objectName: "specialCardSubTitle"
            visible: card.subTitle.length > 0
            width: parent.width
            text: card.subTitle
            textFormat: Text.PlainText
            color: Theme.onScrim
            opacity: 0.6
            style: Text.Raised
            styleColor: Theme.shadow
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
        }
    }
    MouseArea {
        objectName: "specialCardArea"
        anchors.fill: parent
        enabled: !card.shimmer
        onClicked: card.pressed(card.recordId)
        onPressAndHold: {
            if (card.hasLongPress)
                card.longPress(card.recordId)
        }
    }
}
