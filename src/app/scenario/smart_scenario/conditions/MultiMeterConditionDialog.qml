import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A multimeter's value less than, more than or (for a condition) between
// typed values, in the meter's unit, with the hold time. The values go into
// the record on done, both or neither: done waits while a field holds no
// number. Laid out left to right in every language.
//   DialogHost.show(meterDialog, anItem, {json: recordJson, buildingId: 1, trigger: true})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "multiMeterConditionDialog"
    title: Loc.s.condMultiMeterTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    MultiMeterConditionEditor { id: editor }

    Component {
        id: meterPicker
        PickerDialog {
            objectName: "multiMeterPicker"
            title: Loc.s.condSelectItem
            onSelected: (key, row) => editor.pickMeter(Number(key))
        }
    }

    rightBar: [
        Button {
            objectName: "multiMeterChoose"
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
            objectName: "multiMeterConditionDone"
            visible: !editor.empty
            enabled: editor.canSave
            onClicked: {
                if (editor.save())
                    d.answer(d.saved, editor.result())
            }
        }
    ]

    ConditionEmptyState {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        visible: editor.empty
    }

    component ValueField: TextField {
        id: field
        property int which: 1
        Layout.fillWidth: true
        horizontalAlignment: TextInput.AlignHCenter
        LayoutMirroring.enabled: false
        font.pixelSize: Metrics.fontTitle
        color: Theme.textColor
        background: Item {}
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onTextEdited: {
            var kept = editor.setText(field.which, field.text)
            if (kept !== field.text)
                field.text = kept
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        visible: !editor.empty
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        ConditionChoiceRow {
            Layout.fillWidth: true
            namePrefix: "multiMeterCompare_"
            labels: editor.trigger ? [Loc.s.condCompareLess, Loc.s.condCompareMore]
                                   : [Loc.s.condCompareLess, Loc.s.condCompareMore, Loc.s.condCompareBetween]
            current: editor.compare
            onChosen: index => editor.setCompare(index)
        }
        RowLayout {
            Layout.fillWidth: true
            ValueField {
                objectName: "multiMeterValue1"
                which: 1
                text: editor.text1
            }
            Label {
                visible: editor.compare === 2
                text: Loc.s.condAnd
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            ValueField {
                objectName: "multiMeterValue2"
                which: 2
                visible: editor.compare === 2
                text: editor.text2
            }
            Label {
                objectName: "multiMeterUnit"
                text: editor.unit
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
        NotChangeInCertainTimeWidget {
            Layout.fillWidth: true
            editor: editor
            enabled: !editor.empty
        }
    }
}
