import QtQuick
import QtQuick.Controls
import Quorvel

// One stored remote: its icon over its name ("No name" when empty). A tap
// opens its key pad, or an air conditioner's control; a long press offers
// delete and edit (not to guests); `thumbnail` draws the icon alone and takes
// no taps. A view whose tiles are remade while their dialogs are open (a
// grid following the library) gives its own `dialogs`.
//   RemoteTile { remote: {id, name, viewType, picture, buildingId}; transmitter: itemObject }
AbstractButton {
    id: tile
    property var remote: ({})
    property ItemObject transmitter
    property RemoteDialogs dialogs: RemoteDialogs { opener: tile }
    property bool thumbnail: false
    // The name under the icon (off where the cell writes the name itself).
    property bool showName: true
    // Replaces the default tap when set.
    property var pressedAction: null

    objectName: "remoteTile_" + (remote.id || "")
    enabled: !thumbnail
    padding: Metrics.spacing

    onClicked: {
        if (tile.pressedAction) {
            tile.pressedAction()
            return
        }
        var t = tile.transmitter ? tile.transmitter
              : ItemObjects.forItem(tile.remote.buildingId, Remotes.transmitterId(tile.remote.buildingId, tile.remote.id))
        tile.dialogs.openRemote(tile.remote, t)
    }

    // Delete and edit, never for guests (both change the shared library).
    onPressAndHold: {
        if (tile.thumbnail || Remotes.guest())
            return
        tile.dialogs.openActions(tile.remote)
    }

    background: Rectangle {
        radius: Metrics.radius
        color: tile.thumbnail ? "transparent" : Theme.surfaceRaised
        border.color: Theme.divider
        border.width: tile.thumbnail ? 0 : Metrics.hairline
    }

    contentItem: Item {
        Picture {
            id: icon
            objectName: "remoteTileIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: tile.showName ? parent.top : undefined
            anchors.verticalCenter: tile.showName ? undefined : parent.verticalCenter
            size: tile.thumbnail || !tile.showName ? Math.min(parent.width, parent.height) * 0.8
                                 : Math.min(parent.width, parent.height - name.height) * 0.8
            name: tile.remote.picture || "Remote"
            color: Theme.textColor
        }
        Label {
            id: name
            objectName: "remoteTileName"
            visible: !tile.thumbnail && tile.showName
            anchors.bottom: parent.bottom
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Metrics.fontCaption
            font.pixelSize: Metrics.fontBody
            color: Theme.textColor
            text: tile.remote.name ? tile.remote.name : Loc.s.remoteNoName
        }
    }
}
