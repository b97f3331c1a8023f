import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The stair light's installation data: start and end sensors (presence
// sensors, inputs, distance meters of the building), type, first output and
// number of steps. Saved on the server (the other options stay), then the
// account is synchronised; the dialog closes only on the server's "ok". A
// typed number that is not a whole number is refused and changes nothing.
//   Component { id: stairConfigDialog; StairConfigDialog {} }
//   DialogHost.show(stairConfigDialog, anItem, {item: stairObject})
BaseDialogStructure {
    id: d
    objectName: "stairConfigDialog"

    property ItemObject item
    property var config: item !== null ? LedStrips.stairConfig(item) : ({})
    property bool saving: false
    readonly property ChoiceListModel sensors: ItemObjects.stairSensors(item !== null ? item.buildingId : 0)
    readonly property ChoiceListModel types: ChoiceListModel {
        choices: [{key: "rgb", label: LedStrips.stairTypeTitle("rgb")}, {key: "dim", label: LedStrips.stairTypeTitle("dim")},
                  {key: "relay", label: LedStrips.stairTypeTitle("relay")}, {key: "single", label: LedStrips.stairTypeTitle("single")}]
    }

    title: Loc.s.stairEdit + " " + (item !== null ? item.name : "")
    sizeRow: DialogSizes.StairConfig

    // `revision` is read so that a rename shows at once.
    function sensorName(id) {
        var key = String(id)
        return d.sensors.revision >= 0 && d.sensors.indexOf(key) >= 0 ? d.sensors.labelOf(key) : Loc.s.stairUnknown
    }

    function setKey(key, value) {
        var c = Object.assign({}, d.config)
        c[key] = value
        d.config = c
    }

    Component {
        id: sensorPicker
        PickerDialog {
            property string key
            title: Loc.s.stairSelectSensor
            onSelected: sensor => d.setKey(key, Number(sensor))
        }
    }
    function pickSensor(key) { DialogHost.show(sensorPicker, d.contentItem, {key: key, model: d.sensors}) }

    Component {
        id: typePicker
        PickerDialog {
            title: Loc.s.stairTypeTitle
            onSelected: type => d.setKey("type", type)
        }
    }
    function pickType() { DialogHost.show(typePicker, d.contentItem, {model: d.types}) }

    Component {
        id: numberEditor
        RenameDialog {
            property string key
            minLength: 0
            onResult: text => {
                var n = LedStrips.stairNumber(text)
                if (n < 0)
                    Snackbars.show(Loc.s.pixelWarning, Loc.s.stairNumberRefused)
                else
                    d.setKey(key, n)
            }
        }
    }
    function pickNumber(key, title) {
        DialogHost.show(numberEditor, d.contentItem, {key: key, text: String(d.config[key]), title: title})
    }

    function save() {
        d.saving = true
        LedStrips.saveStairConfig(d.item, d.config)
    }

    Connections {
        target: LedStrips
        function onStairSaved(itemId, ok) {
            if (d.item === null || itemId !== d.item.itemId || !d.saving)
                return
            d.saving = false
            if (ok)
                d.close()
        }
    }

    leftBar: [
        Button {
            objectName: "stairSaveButton"
            visible: !d.saving && LedStrips.stairConfigComplete(d.config)
            text: Loc.s.pixelSave
            onClicked: d.save()
        },
        BusyIndicator {
            objectName: "stairSaving"
            visible: d.saving
            running: d.saving
            implicitWidth: Metrics.iconTiny
            implicitHeight: Metrics.iconTiny
        },
        Item { width: Metrics.gap; height: 1 }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing
        Repeater {
            model: [
                {key: "startSensorId", label: Loc.s.stairStartSensor},
                {key: "endSensorId", label: Loc.s.stairEndSensor},
                {key: "type", label: Loc.s.stairTypeLabel},
                {key: "startOn", label: Loc.s.stairFirstOutputLabel},
                {key: "stairCount", label: Loc.s.stairCountLabel}
            ]
            Button {
                required property var modelData
                objectName: "stairConfig_" + modelData.key
                Layout.fillWidth: true
                onClicked: {
                    if (modelData.key === "type")
                        d.pickType()
                    else if (modelData.key === "startOn")
                        d.pickNumber("startOn", Loc.s.stairFirstOutput)
                    else if (modelData.key === "stairCount")
                        d.pickNumber("stairCount", Loc.s.stairCount)
                    else
                        d.pickSensor(modelData.key)
                }
                contentItem: RowLayout {
                    Label {
                        text: modelData.label
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        objectName: "stairConfigValue_" + modelData.key
                        text: modelData.key === "type" ? LedStrips.stairTypeTitle(d.config.type)
                              : (modelData.key === "startSensorId" || modelData.key === "endSensorId")
                                ? d.sensorName(d.config[modelData.key]) : String(d.config[modelData.key])
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
