import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// One catalogue record in a list: its picture, title and subtitle, and an
// optional tail at the end (the owner's buttons, an add or remove button).
// tapped() on a click, held() on a long press.
//   CatalogueListCard { title: "Song 1"; subtitle: "Aria Blue"; cover: aUrl; onTapped: ... }
Button {
    id: card
    property string title
    property string subtitle
    property string cover
    default property alias tail: tailRow.data
    signal tapped()
    signal held()

    implicitHeight: Metrics.listRow + Metrics.gap
    padding: Metrics.gapTiny
    background: Rectangle {
        radius: Metrics.radius
        color: card.down ? Theme.divider : Theme.surfaceRaised
    }
    onClicked: card.tapped()
    onPressAndHold: card.held()

    contentItem: RowLayout {
        spacing: Metrics.gapCompact
        Item {
            Layout.preferredWidth: Metrics.listRow
            Layout.preferredHeight: Metrics.listRow
            NetworkImageIO {
                id: picture
                anchors.fill: parent
                url: card.cover
                defaultImage: "MusicDefault"
                fit: "cover"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapTiny
            Label {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.subtitle
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Metrics.fontSmall
                elide: Text.ElideRight
            }
        }
        Row {
            id: tailRow
            spacing: Metrics.gapTiny
        }
    }
}
