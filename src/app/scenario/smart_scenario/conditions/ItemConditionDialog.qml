import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A wall key, an input module or a switchable item (by the record's kind):
// a region, one ticked item of it with the state its switch gives, and the
// hold time. Every edit goes into the record at once; done closes, then
// saved(json). The item kind offers done only once an item is ticked.
//   Component { id: itemDialog; ItemConditionDialog { onSaved: json => ... } }
//   DialogHost.show(itemDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "itemConditionDialog"
    title: editor.title
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    HeldItemConditionEditor { id: editor }

    leftBar: [
        ConditionDoneButton {
            objectName: "itemConditionDone"
            visible: editor.doneShown && !editor.empty
            onClicked: d.answer(d.saved, editor.result())
        }
    ]

    ConditionEmptyState {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        visible: editor.empty
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        visible: !editor.empty

        ComboBox {
            objectName: "conditionRegions"
            Layout.fillWidth: true
            model: editor.regions
            textRole: "label"
            currentIndex: editor.regionIndex
            onActivated: index => editor.setRegionIndex(index)
        }

        ListView {
            id: list
            objectName: "conditionItems"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapTiny
            boundsBehavior: Flickable.StopAtBounds
            model: editor.items
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: entry
                required property string key
                required property string name
                required property bool ticked
                objectName: "conditionItem_" + key
                width: ListView.view.width
                height: Metrics.rowHeight
                radius: Metrics.radiusSmall
                color: Theme.scrim
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.gapCompact
                    anchors.rightMargin: Metrics.gapCompact
                    CheckBox {
                        id: tick
                        objectName: "conditionItemTick_" + entry.key
                        checked: entry.ticked
                        onToggled: {
                            tick.checked = Qt.binding(function() { return entry.ticked })
                            editor.tick(Number(entry.key))
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.name
                        textFormat: Text.PlainText
                        color: Theme.onScrim
                        font.pixelSize: Metrics.fontLarge
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Metrics.fontFitFloor
                        elide: Text.ElideRight
                    }
                    Switch {
                        id: state
                        objectName: "conditionItemState_" + entry.key
                        enabled: entry.ticked
                        checked: entry.ticked && editor.on
                        onToggled: {
                            editor.setOn(state.checked)
                            state.checked = Qt.binding(function() { return entry.ticked && editor.on })
                        }
                    }
                }
            }
        }

        NotChangeInCertainTimeWidget {
            Layout.fillWidth: true
            editor: editor
            enabled: editor.itemId !== 0
        }
    }
}
