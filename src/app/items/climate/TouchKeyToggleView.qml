import QtQuick
import QtQuick.Controls
import Quorvel.items
// A touch-key panel as three by three cells (keys 1..7 in the first seven
// cells, the eighth cell empty, key 8 in the last), left to right in every
// language; the thumbnail form is the panel picture alone. In names form
// (the dialog's header) each key shows its caption, and a scene key of a
// building with scenes picks its press scene on a click and its long-press
// scene on a long press.
//   TouchKeyToggleView { item: itemObject; showNames: true }
Item {
    id: root
    property ItemObject item
    property bool showNames: false
    property bool isThumbnail: false
    // The names form's cells; a report changes only the cells that differ.
    readonly property TouchKeyCellRows cells: TouchKeyCellRows { item: root.showNames ? root.item : null }
    // Follows every redraw of the panel too; a picker that is open sees a
    // scene renamed, added or removed.
    ChoiceListModel {
        id: sceneChoices
        choices: root.showNames && root.item !== null && root.item.revision >= 0 ? Climate.scenes(root.item) : []
    }

    Component {
        id: scenePicker
        PickerDialog {
            property int key
            property bool longPress
            title: Loc.s.touchKeySelectScenario
            onSelected: scene => Climate.touchKeyScene(root.item, key, scene, longPress)
        }
    }
    // Over the view, which outlives its key cells.
    function pickScene(key, longPress) {
        DialogHost.show(scenePicker, root, {key: key, longPress: longPress, model: sceneChoices})
    }

    objectName: "touchKeyToggleView"

    Rectangle {
        id: panel
        visible: !root.isThumbnail
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        radius: Metrics.radius
        color: Theme.surfaceRaised
        // The names form (the dialog's header): keys that react, with their
        // captions; made only there.
        Loader {
            anchors.fill: parent
            anchors.margins: Metrics.spacing / 2
            active: root.showNames
            sourceComponent: Grid {
                id: grid
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                columns: 3
                readonly property real cell: width / 3
                // The nine cells stay; a report changes what they show, so no
                // replaced cell lingers until its deferred deletion.
                Repeater {
                    model: root.cells
                    Item {
                        id: cellBox
                        required property int index
                        required property int keyId
                        required property string picture
                        required property string caption
                        required property bool sceneKey
                        width: grid.cell
                        height: grid.cell
                        readonly property bool reacts: cellBox.sceneKey && root.showNames && sceneChoices.count > 0
                        AbstractButton {
                            id: keyButton
                            objectName: "touchKeyCell" + cellBox.index
                            anchors.fill: parent
                            anchors.margins: Metrics.gapTiny
                            visible: cellBox.picture.length > 0
                            enabled: parent.reacts
                            background: Rectangle {
                                radius: Metrics.radiusSmall
                                color: keyButton.pressed ? Theme.divider : "transparent"
                            }
                            contentItem: Column {
                                spacing: root.showNames ? Metrics.gapCompact : 0
                                Picture {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: cellBox.picture
                                    size: Math.max(Metrics.pictureFloor, keyButton.height - (root.showNames ? caption.height + Metrics.gapCompact : 0))
                                }
                                Text {
                                    id: caption
                                    objectName: "touchKeyCaption" + cellBox.index
                                    visible: root.showNames
                                    width: keyButton.width
                                    height: root.showNames ? keyButton.height / 4 : 0
                                    text: cellBox.caption
                                    color: Theme.textColor
                                    font.pixelSize: Metrics.fontSmall
                                    fontSizeMode: Text.Fit
                                    minimumPixelSize: Metrics.fontFitKeyCaption
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                }
                            }
                            onClicked: root.pickScene(cellBox.keyId, false)
                            onPressAndHold: root.pickScene(cellBox.keyId, true)
                        }
                    }
                }
            }
        }
    }
    // Without names (a tile) no key reacts and no caption shows: the key
    // pictures (or the thumbnail's panel picture) are drawn as one item, as
    // a page draws many panels.
    TouchKeyFace {
        objectName: "touchKeyFace"
        visible: !root.showNames
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        item: root.item
        thumbnail: root.isThumbnail
        color: Theme.textColor
        margin: Metrics.spacing / 2
    }
}
