import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// Presence or absence seen by any of the marked presence sensors; the marks
// start from the record at every opening. The kind goes into the record at
// once, the sensors on done (which closes, then saved(json)).
//   DialogHost.show(sensorDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "sensorConditionDialog"
    title: Loc.s.condPresenceTitle

    PresenceConditionEditor { id: editor }

    leftBar: [
        ConditionDoneButton {
            objectName: "sensorConditionDone"
            onClicked: {
                editor.save()
                d.answer(d.saved, editor.result())
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        ConditionChoiceRow {
            Layout.fillWidth: true
            namePrefix: "sensorKind_"
            labels: [Loc.s.condPresence, Loc.s.condAbsence]
            current: editor.presence ? 0 : 1
            onChosen: index => editor.setPresence(index === 0)
        }
        Label {
            text: Loc.s.condInTheseRegions
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        ConditionEmptyState {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: editor.empty
        }
        GridView {
            id: grid
            objectName: "sensorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !editor.empty
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            readonly property int columns: editor.columnsFor(d.windowSize)
            cellWidth: width / columns
            cellHeight: Metrics.rowHeight + Metrics.gapCompact
            model: editor.sensors
            delegate: Item {
                id: cell
                required property string key
                required property string name
                required property bool marked
                width: grid.cellWidth
                height: grid.cellHeight
                DialogStyledButton {
                    objectName: "sensorEntry_" + cell.key
                    anchors.fill: parent
                    anchors.margins: Metrics.gapTiny
                    topPadding: 0
                    bottomPadding: 0
                    onClicked: editor.toggle(Number(cell.key))
                    contentItem: RowLayout {
                        CheckBox {
                            id: box
                            objectName: "sensorMark_" + cell.key
                            padding: 0
                            checked: cell.marked
                            onToggled: {
                                box.checked = Qt.binding(function() { return cell.marked })
                                editor.toggle(Number(cell.key))
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: cell.name
                            textFormat: Text.PlainText
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontBody
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Metrics.fontFitFloor
                        }
                    }
                }
            }
        }
    }
}
