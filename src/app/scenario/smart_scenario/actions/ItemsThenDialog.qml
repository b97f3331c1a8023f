import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The items a program switches: the on/off items of one region at a time,
// each ticked with the state it is to take (off, on, toggled). Entries of
// other regions stay while another region shows. Done shows while there is
// an entry; it closes, then saved(json) with the record.
//   Component { id: items; ItemsThenDialog { onSaved: json => ... } }
//   DialogHost.show(items, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "itemsThenDialog"
    title: Loc.s.programKindItem
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }

    leftBar: [
        ThenBarButton {
            objectName: "itemsThenDone"
            visible: editor.hasEntries
            tip: Loc.s.programDone
            onClicked: d.answer(d.saved, editor.json)
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact

        ComboBox {
            id: regionBox
            objectName: "itemsThenRegion"
            visible: editor.regions.count > 0
            Layout.fillWidth: true
            model: editor.regions
            textRole: "label"
            valueRole: "key"
            currentIndex: editor.regions.count > 0 ? editor.regions.indexOf(String(editor.regionId)) : -1
            onActivated: editor.regionId = Number(currentValue)
        }
        Label {
            objectName: "itemsThenEmpty"
            visible: editor.regions.count === 0 || editor.itemRows.count === 0
            Layout.fillWidth: true
            text: editor.regions.count === 0 ? Loc.s.actionNoRegions : Loc.s.actionNoItems
            color: Theme.muted
            font.pixelSize: Metrics.fontBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ListView {
            id: list
            objectName: "itemsThenList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapCompact
            boundsBehavior: Flickable.StopAtBounds
            model: editor.itemRows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property string key
                required property string name
                required property bool checked
                required property int st
                objectName: "itemsThenRow_" + key
                width: ListView.view.width
                implicitHeight: grid.implicitHeight + 2 * Metrics.gapCompact
                radius: Metrics.radiusButton
                color: Theme.surfaceRaised
                border.color: Theme.outline
                border.width: Metrics.hairline

                GridLayout {
                    id: grid
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    columns: editor.wideRows(d.windowWidth) ? 2 : 1
                    CheckBox {
                        objectName: "itemsThenCheck_" + row.key
                        Layout.fillWidth: true
                        checked: row.checked
                        text: row.name
                        font.pixelSize: Metrics.fontLarge
                        onToggled: editor.setItemChecked(Number(row.key), checked)
                    }
                    Row {
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                        spacing: Metrics.gapTiny
                        Repeater {
                            model: [{st: 0, picture: "LampOff", wide: false},
                                    {st: 1, picture: "LampOn", wide: false},
                                    {st: 2, picture: "LampToggle", wide: true}]
                            delegate: Button {
                                id: stateButton
                                required property var modelData
                                objectName: "itemsThenState_" + row.key + "_" + modelData.st
                                enabled: row.checked
                                checkable: true
                                checked: row.checked && row.st === modelData.st
                                flat: !checked
                                implicitWidth: modelData.wide ? Metrics.buttonHeight + Metrics.iconMedium : Metrics.buttonHeight
                                implicitHeight: Metrics.buttonHeight
                                contentItem: Item {
                                    Picture {
                                        anchors.centerIn: parent
                                        name: stateButton.modelData.picture
                                        size: Metrics.iconMedium
                                        opacity: stateButton.enabled ? 1 : 0.4
                                    }
                                }
                                onClicked: editor.setItemState(Number(row.key), modelData.st)
                            }
                        }
                    }
                }
            }
        }
    }
}
