import QtQuick
import QtQuick.Controls
import Quorvel.items
// The operable tile of an item in a region of the building page.
//
//   ItemMainView {
//       item: ItemObjects.forItem(buildingId, itemId)   // an ItemObject (required)
//       width: 120; height: 120                         // the tile's size, set by the region
//       // view: Component { ... }                      // optional content override
//   }
//
// A tap calls the kind's onClick and then refreshes the item's views; a long
// press calls onLongClick (most kinds open their dialog over this window) and
// refreshes. While the building records a scene and the item has a step in
// it, the content rocks and a remove button (physical top right in every
// language) takes the step out again. Nothing is registered with the item
// here: the ItemObject redraws the tile after every report.
Item {
    id: tile
    property ItemObject item
    property Component view
    // How long a press lasts before it is a long press.
    property real longPressSeconds: 0.8
    readonly property bool showsRemoveButton: item !== null && item.hasScenarioCommand
    // The kind has no content of its own: the tile shows the item's name.
    readonly property bool showsName: content.showsName
    // Whether the item's name is written under the kind's content; off where
    // the tile's holder names the item itself.
    property bool namesItem: true

    // After the item handled the tap / the long press.
    signal tapped()
    signal longPressed()

    objectName: "itemMainView"
    implicitWidth: Metrics.tileSize
    implicitHeight: Metrics.tileSize

    Rectangle {
        id: button
        objectName: "tileButton"
        anchors.fill: parent
        radius: Theme.zeroPaddingButtonStyle.radius !== undefined ? Theme.zeroPaddingButtonStyle.radius : Metrics.radius
        color: tap.pressed ? Qt.darker(Theme.zeroPaddingButtonStyle.background, 1.2)
                           : Theme.zeroPaddingButtonStyle.background
        border.width: Theme.zeroPaddingButtonStyle.hasBorder ? 1 : 0
        border.color: Theme.zeroPaddingButtonStyle.borderColor !== undefined
                      ? Theme.zeroPaddingButtonStyle.borderColor : "transparent"

        // The raised look: a soft shadow under the button.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: Metrics.gapTiny
            anchors.bottomMargin: -Metrics.gapTiny
            radius: parent.radius
            color: Theme.shadow
        }

        ItemTileContent {
            id: content
            anchors.fill: parent
            anchors.margins: Metrics.gapCompact
            // The kind's content above the item's name.
            anchors.bottomMargin: nameLoader.active ? Metrics.gapCompact + nameLoader.height : Metrics.gapCompact
            item: tile.item
            view: tile.view
        }
        // The name under a kind's content (content alone names nothing);
        // without content, the content shows the name itself.
        Loader {
            id: nameLoader
            active: content.hasContent && tile.namesItem
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Metrics.gapCompact
            height: active ? Math.ceil(tile.height * 0.18) : 0
            sourceComponent: Text {
                objectName: "tileName"
                text: tile.item ? tile.item.name : ""
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Math.max(Metrics.fontCaption * 2 / 3, Math.min(Metrics.fontSmall, tile.height * 0.14))
            }
        }

        TapArea {
            id: tap
            longPressThreshold: tile.longPressSeconds
            onTapped: {
                if (tile.item)
                    tile.item.click(tile)
                tile.tapped()
            }
            onLongPressed: {
                if (tile.item)
                    tile.item.longClick(tile)
                tile.longPressed()
            }
        }
    }

    // At the physical top right whatever the language: x is never mirrored.
    RoundButton {
        id: removeButton
        objectName: "tileRemoveButton"
        visible: tile.showsRemoveButton
        width: Metrics.buttonHeight
        height: Metrics.buttonHeight
        padding: 1
        x: tile.width - width
        y: 0
        z: 2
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
        onClicked: if (tile.item) tile.item.removeScenarioCommand()
    }
}
