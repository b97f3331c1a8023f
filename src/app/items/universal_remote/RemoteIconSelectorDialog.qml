import QtQuick
import QtQuick.Controls
import Quorvel.items
// The icon of a remote, in a grid of three: the icons 1 to 19 for an
// infrared transmitter's remote, 19 down to 1 for a radio one's. The
// air-conditioner icon only for an air-conditioner remote (any other remote
// with it would open the air-conditioner control, where its keys do
// nothing). A tap closes the picker, then selected(number) follows.
//   Component { id: iconPicker; RemoteIconSelectorDialog { onSelected: viewType => ... } }
//   DialogHost.show(iconPicker, opener, {current: 1, radio: false})
BaseDialogStructure {
    id: d
    property int current: 0
    property bool radio: false
    property bool airConditioner: false
    readonly property var offered: Remotes.iconChoices(radio, airConditioner)
    signal selected(int viewType)

    objectName: "remoteIconSelectorDialog"
    title: Loc.s.remoteSelectIcon
    sizeRow: DialogSizes.RemoteIconSelector

    GridView {
        id: grid
        objectName: "remoteIconGrid"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        clip: true
        cellWidth: width / 3
        cellHeight: cellWidth
        model: d.offered
        delegate: AbstractButton {
            id: choice
            required property int modelData
            readonly property int viewType: modelData
            objectName: "remoteIcon" + viewType
            width: grid.cellWidth
            height: grid.cellHeight
            // The picture stays inside its rounded square.
            padding: Metrics.spacing * 2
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
