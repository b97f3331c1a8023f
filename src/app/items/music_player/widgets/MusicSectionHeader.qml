import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A catalogue section's title row: the title at the start, a flat button at
// the end (shown when it has a text).
//   MusicSectionHeader { title: Loc.s.catalogueNewSongs; action: Loc.s.catalogueSeeAll; onActivated: ... }
RowLayout {
    id: header
    property string title
    property string action
    signal activated()

    spacing: Metrics.gap
    Label {
        objectName: "sectionTitle"
        Layout.fillWidth: true
        text: header.title
        textFormat: Text.PlainText
        color: Theme.textColor
        font.pointSize: MusicCardSizes.sectionTitleSize
        elide: Text.ElideRight
    }
    Button {
        objectName: "sectionAction"
        visible: header.action.length > 0
        flat: true
        id: actionButton
        text: header.action
        // The style's own text colour ignores the theme (dark on dark).
        contentItem: Label {
            text: actionButton.text
            font: actionButton.font
            color: Theme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: header.activated()
    }
}
