import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A lux meter's light level more or less than a percentage, with the hold
// time; the meter is chosen in the bar. Done closes, then saved(json).
//   DialogHost.show(luxDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "luxConditionDialog"
    title: Loc.s.condBrightnessTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    LuxConditionEditor { id: editor }

    Component {
        id: meterPicker
        PickerDialog {
            objectName: "luxMeterPicker"
            title: Loc.s.condSelectLuxMeter
            onSelected: (key, row) => editor.pickMeter(Number(key))
        }
    }

    rightBar: [
        Button {
            objectName: "luxMeterChoose"
            visible: !editor.empty
            flat: true
            text: editor.meterName
            // A name as its owner wrote it, not in the style's capitals.
            font.capitalization: Font.MixedCase
            onClicked: DialogHost.show(meterPicker, d.contentItemArea, {model: editor.meters})
        }
    ]
    leftBar: [
        ConditionDoneButton {
            objectName: "luxConditionDone"
            visible: !editor.empty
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
        ConditionChoiceRow {
            Layout.fillWidth: true
            namePrefix: "luxCompare_"
            labels: [Loc.s.condCompareMore, Loc.s.condCompareLess]
            current: editor.biggerThan ? 0 : 1
            onChosen: index => editor.setBiggerThan(index === 0)
        }
        Slider {
            objectName: "luxSlider"
            Layout.fillWidth: true
            from: 0
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: editor.lux
            onMoved: editor.setLux(value)
        }
        Label {
            objectName: "luxText"
            Layout.alignment: Qt.AlignHCenter
            text: editor.lux + " % "
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        NotChangeInCertainTimeWidget {
            Layout.fillWidth: true
            editor: editor
            enabled: !editor.empty
        }
    }
}
