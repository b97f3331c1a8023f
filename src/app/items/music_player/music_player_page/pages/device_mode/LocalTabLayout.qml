import QtQuick
import QtQuick.Layouts
import Quorvel.items
// One tab of the music of this computer: a bar of action buttons at the
// reading start, then the tab's body filling the rest.
//   LocalTabLayout { actions: [ AppbarButton { ... } ]; GridView { ... } }
Item {
    id: layout
    property list<Item> actions
    default property alias body: bodyArea.data

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Row {
            objectName: "localTabActions"
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.gap
            Layout.rightMargin: Metrics.gap
            spacing: Metrics.gapCompact
            layoutDirection: Qt.LeftToRight
            LayoutMirroring.enabled: Loc.isRtl
            LayoutMirroring.childrenInherit: true
            children: layout.actions
        }
        Item {
            id: bodyArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }
}
