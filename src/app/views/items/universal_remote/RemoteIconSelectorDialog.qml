import QtQuick
import QtQuick.Controls
import Quorvel

// The icon of a remote: the nineteen remote icons in a grid; a tap closes
// the picker, then selected(number) follows.
//   var p = DialogHost.open("RemoteIconSelectorDialog", {current: 1}, anItem)
//   p.selected.connect(function(viewType) { ... })
BaseDialogStructure {
    id: d
    property int current: 0
    signal selected(int viewType)

    objectName: "remoteIconSelectorDialog"
    portraitSize: Qt.size(Math.min(windowWidth * 0.9, 400), Math.min(windowHeight * 0.9, 500))
    landscapeSize: portraitSize

    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        clip: true
        cellWidth: width / 4
        cellHeight: cellWidth
        model: 19
        delegate: AbstractButton {
            id: choice
            required property int index
            readonly property int viewType: index + 1
            objectName: "remoteIcon" + viewType
            width: grid.cellWidth
            height: grid.cellHeight
            onClicked: {
                var chosen = viewType
                d.close()
                d.selected(chosen)
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: Metrics.spacing / 2
                radius: Metrics.radius
                color: choice.viewType === d.current ? Theme.accent : Theme.surfaceRaised
            }
            contentItem: Picture {
                size: Metrics.iconLarge * 0.75
                name: Remotes.picture(choice.viewType)
                color: choice.viewType === d.current ? Theme.onAccent : Theme.textColor
            }
        }
    }
}
