import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The multimeter's configuration, for the building's administrators once the
// board has reported: the measured quantity, DC or AC, the conversion ratio
// (output : input) and the gauge's maximum. The buttons send at once and show
// the new value before any report; a number field sends on its confirm
// button, which shows while its text differs from the stored value. The
// dialog shows the values as they were when it opened, changed only by its
// own buttons.
//   Component { id: multiMeterDialog; MultiMeterDialog {} }
//   DialogHost.show(multiMeterDialog, anItem, {item: meterObject})
BaseDialogStructure {
    id: d
    property MultiMeterObject item
    // What the dialog host gives every kind's dialog; this kind has no group dialog.
    property var group: null
    property var members: item ? [item] : []
    // The values shown: the meter's at opening, then the dialog's own.
    property int type: 0
    property int ac: 0
    property real range: 1
    property real max: 100
    property real maxDisplay: 100
    readonly property bool ratioChanged: outputField.text !== MeterRules.realText(d.max)
                                         || inputField.text !== MeterRules.realText(d.range)
    readonly property bool displayChanged: displayField.text !== MeterRules.realText(d.maxDisplay)
    readonly property var quantities: [Loc.s.meterCurrent, Loc.s.meterVoltage, Loc.s.meterPower]

    function quantityColour(t) {
        return t === 0 ? Theme.warning : t === 2 ? Theme.accent : Theme.danger
    }
    function setType(n) {
        MeterRules.multiMeterApply(d.item, {type: n})
        d.type = n
    }
    function setAc(n) {
        MeterRules.multiMeterApply(d.item, {ac: n})
        d.ac = n
    }
    function confirmRatio() {
        if (!MeterRules.isNumber(outputField.text) || !MeterRules.isNumber(inputField.text)) {
            Snackbars.show(Loc.s.multimeterSettings, Loc.s.meterNoNumber)
            return
        }
        var out = MeterRules.number(outputField.text)
        var inp = MeterRules.number(inputField.text)
        MeterRules.multiMeterApply(d.item, {max: out, range: inp})
        d.max = out
        d.range = inp
        outputField.text = MeterRules.realText(d.max)
        inputField.text = MeterRules.realText(d.range)
    }
    function confirmDisplay() {
        if (!MeterRules.isNumber(displayField.text)) {
            Snackbars.show(Loc.s.multimeterSettings, Loc.s.meterNoNumber)
            return
        }
        var v = MeterRules.number(displayField.text)
        MeterRules.multiMeterApply(d.item, {maxDisplay: v})
        d.maxDisplay = v
        displayField.text = MeterRules.realText(d.maxDisplay)
    }

    objectName: "multiMeterDialog"
    title: Loc.s.multimeterSettings
    sizeRow: DialogSizes.MultiMeter

    Component.onCompleted: {
        if (d.item !== null) {
            const s = d.item.state
            d.type = s.type
            d.ac = s.ac
            d.range = s.range
            d.max = s.max
            d.maxDisplay = s.maxDisplay
        }
        outputField.text = MeterRules.realText(d.max)
        inputField.text = MeterRules.realText(d.range)
        displayField.text = MeterRules.realText(d.maxDisplay)
    }

    component Card: Rectangle {
        default property alias row: line.data
        Layout.fillWidth: true
        Layout.preferredHeight: Metrics.barHeight + Metrics.spacing
        radius: Metrics.radius
        color: Theme.flowMenuColor
        RowLayout {
            id: line
            anchors.fill: parent
            anchors.leftMargin: Metrics.padding
            anchors.rightMargin: Metrics.spacing
            spacing: Metrics.spacing
        }
    }
    component CardLabel: Label {
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontBody
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    component Toggle: Button {
        id: t
        property color selectedColour: Theme.accent
        checkable: false
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontSmall
        contentItem: Label {
            text: t.text
            font: t.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: t.checked ? Theme.onAccent : Theme.textColor
        }
        background: Rectangle {
            implicitWidth: Metrics.segmentWidth
            implicitHeight: Metrics.thumb
            radius: Metrics.radiusMedium
            color: t.checked ? t.selectedColour : "transparent"
            border.width: Metrics.hairline
            border.color: t.checked ? t.selectedColour : Theme.divider
        }
    }
    component NumberField: TextField {
        id: f
        // Numbers read left to right in every language.
        LayoutMirroring.enabled: false
        horizontalAlignment: TextInput.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontHeadline
        color: Theme.textColor
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        placeholderText: ""
        background: Item {}
        onTextEdited: {
            var kept = MeterRules.numberFilter(f.text)
            if (kept !== f.text)
                f.text = kept
        }
    }
    component ConfirmButton: ToolButton {
        Layout.preferredWidth: Metrics.iconLarge
        Layout.preferredHeight: Metrics.iconLarge
        icon.source: Pictures.icon("Checked", Theme.success)
        icon.color: "transparent"
        icon.width: Metrics.iconBox
        icon.height: Metrics.iconBox
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Metrics.spacing

            Card {
                objectName: "unitCard"
                CardLabel { text: Loc.s.meterMeasurementUnit }
                Repeater {
                    model: 3
                    delegate: Toggle {
                        required property int index
                        objectName: "unitButton" + index
                        text: d.quantities[index]
                        checked: d.type === index
                        selectedColour: d.quantityColour(index)
                        onClicked: d.setType(index)
                    }
                }
            }
            Card {
                objectName: "modeCard"
                CardLabel { text: Loc.s.meterMeasurementType }
                Toggle {
                    objectName: "dcButton"
                    text: Loc.s.meterDc
                    checked: d.ac === 0
                    onClicked: d.setAc(0)
                }
                Toggle {
                    objectName: "acButton"
                    text: Loc.s.meterAc
                    checked: d.ac === 1
                    onClicked: d.setAc(1)
                }
            }
            Card {
                objectName: "ratioCard"
                CardLabel { text: Loc.s.meterConversionRatio }
                Item { Layout.preferredWidth: Metrics.gapLarge }
                NumberField {
                    id: outputField
                    objectName: "outputField"
                    Layout.preferredWidth: Metrics.fieldCompact
                }
                Label {
                    text: ":"
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontHeadline
                }
                NumberField {
                    id: inputField
                    objectName: "inputField"
                    Layout.preferredWidth: Metrics.fieldCompact
                }
                ConfirmButton {
                    objectName: "ratioConfirm"
                    visible: d.ratioChanged
                    onClicked: d.confirmRatio()
                }
            }
            Card {
                objectName: "displayCard"
                CardLabel { text: Loc.s.meterMaximumDisplay }
                Item { Layout.preferredWidth: Metrics.gapLarge }
                NumberField {
                    id: displayField
                    objectName: "displayField"
                    Layout.preferredWidth: Metrics.fieldWidth
                }
                ConfirmButton {
                    objectName: "displayConfirm"
                    visible: d.displayChanged
                    onClicked: d.confirmDisplay()
                }
            }
        }
    }
}
