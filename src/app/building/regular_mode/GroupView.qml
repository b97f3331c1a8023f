import QtQuick
import QtQuick.Controls
import Quorvel.building

// The tile of one item group: the master's picture in its reported state on a
// button of the group style, the group's name below. A tap switches every
// member the way opposite to the master (one command each); a long press
// opens the group's dialog. In thumbnail form (thumbnail: true) it is only
// the picture, without name, and leaves taps to the view around it.
//
//   GroupView { buildingId: 1; groupId: 40; name: "Hall"; width: 120; height: 150 }
Item {
    id: tile
    property int buildingId: -1
    property int groupId: -1
    property string name
    property bool thumbnail: false
    // How long a press lasts before it is a long press.
    property real longPressSeconds: 0.8
    readonly property int masterId: buildingId >= 0 && groupId >= 0 ? GroupTiles.masterId(buildingId, groupId) : -1
    readonly property ItemObject master: masterId >= 0 ? ItemObjects.forItem(buildingId, masterId) : null
    readonly property bool lit: master !== null && master.on

    // After the group was switched / its dialog asked for.
    signal tapped()
    signal longPressed()

    objectName: "groupView_" + groupId
    implicitWidth: Metrics.tileSize
    implicitHeight: Metrics.tileTall

    Rectangle {
        id: button
        objectName: "groupButton"
        width: parent.width
        height: tile.thumbnail ? parent.height : Math.max(0, parent.height - nameLabel.height)
        radius: Theme.groupButtonStyle.radius !== undefined && Theme.groupButtonStyle.radius > 0
                ? Theme.groupButtonStyle.radius : Metrics.radius
        color: tap.pressed ? Qt.darker(Theme.groupButtonStyle.background, 1.2) : Theme.groupButtonStyle.background
        border.width: Theme.groupButtonStyle.hasBorder ? Metrics.hairline : 0
        border.color: Theme.groupButtonStyle.borderColor

        // The master's own tile content where its kind has one, else its picture.
        ItemThumbnailView {
            anchors.fill: parent
            anchors.margins: tile.thumbnail ? 0 : Metrics.gap
            visible: tile.master !== null && tile.master.contentType.length > 0
            item: visible ? tile.master : null
        }
        Picture {
            objectName: "groupPicture"
            anchors.centerIn: parent
            visible: tile.master !== null && tile.master.contentType.length === 0
            size: Math.min(parent.width, parent.height) * 0.6
            name: tile.master ? tile.master.picture(tile.lit) : ""
            color: tile.lit ? Theme.on : Theme.textColor
        }

        TapArea {
            id: tap
            enabled: !tile.thumbnail
            longPressThreshold: tile.longPressSeconds
            onTapped: {
                GroupTiles.toggle(tile.buildingId, tile.groupId)
                tile.tapped()
            }
            onLongPressed: {
                GroupTiles.showDialog(tile.buildingId, tile.groupId, tile)
                tile.longPressed()
            }
        }
    }
    Label {
        id: nameLabel
        objectName: "groupName"
        visible: !tile.thumbnail
        anchors.top: button.bottom
        width: parent.width
        height: visible ? Metrics.fontBody + Metrics.gap : 0
        text: tile.name
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontFitFloor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
