import QtQuick
import QtQuick.Controls
import Quorvel.items
// The wall-key page of the dimmer, fan and switched-light dialogs: the bound
// key's name, a picker over the building's keys (and inputs when asked),
// region by region, and, where the kind allows it, a control that removes
// the binding.
//   LightKeyPage { item: d.item; members: d.members; withInputs: true }
ItemDialogPage {
    id: page
    property ItemObject item
    property var members: []
    property bool withInputs: true
    property bool canRemove: true
    readonly property int keyId: item ? item.keyId : 0

    Component {
        id: keySelector
        ItemSelectorDialog {
            title: Loc.s.selectKey
            onSelected: key => { if (key) LightCommands.setKey(page.members, key.itemId) }
        }
    }
    function pickKey() {
        DialogHost.show(keySelector, page, {
            buildingId: page.item.buildingId,
            source: ItemObjects.keys(page.item.buildingId, page.withInputs)
        })
    }

    objectName: "lightKeyPage"
    title: Loc.s.key

    ItemDialogButton {
        objectName: "keyChoiceButton"
        icon: Picture { name: "Key" }
        text: page.keyId === 0 ? Loc.s.noKey : LightCommands.itemName(page.item, page.keyId)
        action: function() { page.pickKey() }
        trailing: ToolButton {
            objectName: "keyDeleteButton"
            visible: page.canRemove && page.keyId !== 0
            implicitWidth: visible ? Metrics.buttonSmall : 0
            implicitHeight: Metrics.buttonSmall
            padding: 0
            icon.source: Pictures.icon("Delete", Theme.danger)
            icon.color: "transparent"
            onClicked: LightCommands.setKey(page.members, 0)
        }
    }
}
