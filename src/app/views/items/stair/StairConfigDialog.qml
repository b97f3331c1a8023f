import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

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
    readonly property var sensors: item !== null ? LedStrips.stairSensors(item) : []
    readonly property var types: ["rgb", "dim", "relay", "single"]

    title: Loc.s.stairEdit + " " + (item !== null ? item.name : "")
    sizeRow: DialogSizes.StairConfig

    function sensorName(id) {
        for (var i = 0; i < d.sensors.length; ++i)
            if (d.sensors[i].id === id)
                return d.sensors[i].name
        return Loc.s.stairUnknown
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
            itemLabel: function(e) { return e.name }
            onSelected: e => d.setKey(key, e.id)
        }
    }
    function pickSensor(key) { DialogHost.show(sensorPicker, d.contentItem, {key: key, items: d.sensors}) }

    Component {
        id: typePicker
        PickerDialog {
            title: Loc.s.stairTypeTitle
            itemLabel: function(e) { return LedStrips.stairTypeTitle(e) }
            onSelected: e => d.setKey("type", e)
        }
    }
    function pickType() { DialogHost.show(typePicker, d.contentItem, {items: d.types}) }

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
