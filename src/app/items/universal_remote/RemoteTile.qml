import QtQuick
import QtQuick.Controls
import Quorvel.items
// One stored remote: its icon over its name ("No name" when empty). A tap
// opens its key pad, or an air conditioner's control; a long press offers
// delete and edit (not to guests); `thumbnail` draws the icon alone and takes
// no taps. A view whose tiles are remade while their dialogs are open (a
// grid following the library) gives its own `dialogs`. While the scene being
// recorded holds a key of the remote, the icon rocks and a remove button
// (physical top right) takes the remote's keys out; a thumbnail does neither.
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
    // The scene being recorded holds a key of this remote.
    property bool inScene: false
    // Controller value 0..1 of the current rocking cycle.
    property real progress: 0
    // The transmitter whose redraws tell that a key was recorded or taken out.
    readonly property ItemObject sender: tile.transmitter ? tile.transmitter
        : tile.remote.buildingId ? ItemObjects.forItem(tile.remote.buildingId,
                                                      Remotes.transmitterId(tile.remote.buildingId, tile.remote.id))
        : null

    function checkScene() {
        tile.inScene = !tile.thumbnail && tile.remote.buildingId !== undefined
                && Remotes.inScene(tile.remote.buildingId, String(tile.remote.id || ""))
    }
    onRemoteChanged: checkScene()
    onThumbnailChanged: checkScene()
    Component.onCompleted: checkScene()
    Connections {
        target: tile.sender
        function onUpdated() { tile.checkScene() }
    }
    onInSceneChanged: if (!inScene) progress = 0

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
            // Rocks about its centre like an item's tile: radians to degrees.
            rotation: tile.inScene ? DialogRules.shakeAngle(tile.progress) * 180 / Math.PI : 0
            transformOrigin: Item.Center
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

    // One cycle of 500 ms from 0 to 1, repeated, restarting from 0.
    NumberAnimation {
        target: tile
        property: "progress"
        from: 0
        to: 1
        duration: DialogRules.shakePeriod()
        loops: Animation.Infinite
        running: tile.inScene
    }

    // At the physical top right whatever the language: x is never mirrored.
    Loader {
        objectName: "remoteSceneMark"
        active: tile.inScene
        visible: active
        x: tile.width - width
        y: 0
        z: 2
        width: Math.min(Metrics.buttonHeight, tile.width / 2)
        height: width
        sourceComponent: RoundButton {
            objectName: "remoteRemoveButton"
            Accessible.name: Loc.s.sceneRemoveStep
            padding: 1
            flat: true
            background: Rectangle {
                radius: width / 2
                color: Theme.danger
            }
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.5; height: Metrics.outlineBold; radius: height / 2
                    rotation: 45; color: Theme.onAccent
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.5; height: Metrics.outlineBold; radius: height / 2
                    rotation: -45; color: Theme.onAccent
                }
            }
            onClicked: {
                Remotes.removeFromScene(tile.remote.buildingId, String(tile.remote.id))
                tile.checkScene()
            }
        }
    }
}
