import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The light program editor: the program's name, repetition, end level and
// delay, and per strip row its steps (added, copied, deleted), each with its
// active pixels, start, direction, interval, transmission type, level and an
// optional status change. Edits change `program` (the file form) at once;
// "Save" uploads it and the editor closes only when the board has stored it;
// a failed upload keeps the editor open with the program.
//   Component { id: editor; PixelProgramEditor { item: stripObject } }
//   DialogHost.show(editor, anItem, {program: LedStrips.newProgram(stripObject, "A")})
BaseDialogStructure {
    id: d
    objectName: "pixelProgramEditor"

    property ItemObject item
    property var program: ({})
    // Bumped on every edit: the views read the program through it.
    property int revision: 0
    property bool saving: false
    // Row ids whose card is open.
    property var openRows: ({})
    readonly property KeyedListModel stripRows: LedStrips.rows(item)
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""
    // A fresh copy per edit, so every binding that reads it is redone.
    readonly property var p: revision >= 0 ? Object.assign({}, program) : program

    fullScreen: true
    title: Loc.s.pixelEditProgram

    function changed() { d.revision++ }

    // The pickers over the editor: each is handed the part of the program
    // (`target`, the program or one of its steps) and the field its answer sets.
    Component {
        id: nameQuestion
        RenameDialog {
            title: Loc.s.pixelEnterName
            minLength: 0
            onResult: t => d.set(d.program, "name", t)
        }
    }
    Component {
        id: rowPicker
        PickerDialog {
            title: Loc.s.pixelSelectRow
            onSelected: rowId => d.addStep(Number(rowId))
        }
    }
    Component {
        id: countQuestion
        RenameDialog {
            property var target
            property string key
            minLength: 0
            onResult: text => {
                var n = LedStrips.repetitions(text)
                if (n > 0)
                    d.set(target, key, n)
                else
                    Snackbars.show(Loc.s.pixelWarning, Loc.s.pixelPositiveNumber)
            }
        }
    }
    Component {
        id: durationPicker
        PersianTimePickerDialog {
            property var target
            property string key
            hasHour: false
            hasMilliSecond: true
            onResult: t => d.set(target, key, DialogRules.timeToMilliseconds(t))
        }
    }
    Component {
        id: levelPicker
        SliderPickerDialog {
            property var target
            property string key
            min: 0
            max: 100
            onResult: v => d.set(target, key, v)
        }
    }
    Component {
        id: colorPicker
        ColorPickerDialog {
            property var target
            property string key
            // The field holds the colour's decimal as text, or as a number.
            property bool asText
            onResult: c => {
                var text = LedStrips.decimalOf(c)
                d.set(target, key, asText ? text : Number(text))
            }
        }
    }
    Component {
        id: transmissionPicker
        PickerDialog {
            property var step
            title: Loc.s.pixelSelectTransmissionType
            onSelected: tr => d.set(step, "tr", Number(tr))
        }
    }
    Component {
        id: rangePicker
        PixelRangePickerDialog {
            property var step
            onResult: r => {
                step.min = r.start
                step.max = r.end
                d.changed()
            }
        }
    }

    function stepsOf(rowId) {
        var out = []
        var rows = d.p.rows || []
        for (var i = 0; i < rows.length; ++i)
            if (rows[i].rId === rowId)
                out.push(i)
        return out
    }

    function addStep(rowId) {
        var s = LedStrips.newStep(d.item, rowId)
        if (s.dId === undefined)
            return
        d.program.rows.push(s)
        var open = Object.assign({}, d.openRows)
        open[rowId] = true
        d.openRows = open
        d.changed()
    }

    function copyStep(index) {
        var s = LedStrips.copyStep(d.program.rows[index])
        if (s.dId === undefined)
            return
        d.program.rows.push(s)
        d.changed()
        Snackbars.show(Loc.s.pixelEffectCopy, Loc.s.pixelDoneSuccessfully)
    }

    function deleteStep(index) {
        d.program.rows.splice(index, 1)
        d.changed()
    }

    function set(target, key, value) {
        target[key] = value
        d.changed()
    }

    function pickName() {
        DialogHost.show(nameQuestion, d.contentItem, {text: d.program.name})
    }

    function pickRow() {
        DialogHost.show(rowPicker, d.contentItem, {model: d.stripRows})
    }

    // A typed count above 0 is taken; anything else is refused and changes nothing.
    function pickCount(target, key, title) {
        var shown = target[key] > 0 ? target[key] : 1
        DialogHost.show(countQuestion, d.contentItem, {target: target, key: key, text: String(shown), title: title})
    }

    function pickDuration(target, key) {
        DialogHost.show(durationPicker, d.contentItem,
                        {target: target, key: key, time: DialogRules.timeFromMilliseconds(target[key])})
    }

    function pickLevel(target, key, title) {
        DialogHost.show(levelPicker, d.contentItem, {target: target, key: key, title: title, value: target[key]})
    }

    function pickColor(target, key, asText) {
        var start = asText ? LedStrips.colorOf(target[key]) : LedStrips.colorOf(String(target[key]))
        DialogHost.show(colorPicker, d.contentItem, {target: target, key: key, asText: asText, color: start})
    }

    readonly property ChoiceListModel transmissions: ChoiceListModel {
        choices: [{key: "0", label: Loc.s.pixelContinuous}, {key: "1", label: Loc.s.pixelMomentary},
                  {key: "2", label: Loc.s.pixelComet}]
    }
    function pickTransmission(step) {
        DialogHost.show(transmissionPicker, d.contentItem, {step: step, model: d.transmissions})
    }

    function pickRange(step, row) {
        DialogHost.show(rangePicker, d.contentItem, {
            step: step,
            lowerLimit: row.pixelStart, upperLimit: row.pixelStart + row.pixelCount - 1,
            start: step.min, end: step.max
        })
    }

    function save() {
        if (LedStrips.saveProgram(d.item, d.program))
            d.saving = true
    }

    Connections {
        target: LedStrips
        function onProgramSaved(itemId, programId, result) {
            if (!d.saving || d.item === null || itemId !== d.item.itemId || programId !== d.program.id)
                return
            d.saving = false
            if (result === 0)
                d.close()
        }
    }

    leftBar: [
        Button {
            objectName: "pixelEditorSave"
            enabled: !d.saving
            text: Loc.s.pixelSave
            onClicked: d.save()
        }
    ]

    Flickable {
        objectName: "pixelEditorFlick"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Metrics.padding
        clip: true

        Column {
            id: column
            x: Metrics.padding
            y: Metrics.padding
            width: parent.width - 2 * Metrics.padding
            spacing: Metrics.spacing

            RowLayout {
                width: parent.width
                ToolButton {
                    objectName: "pixelEditorName"
                    Layout.fillWidth: true
                    onClicked: d.pickName()
                    contentItem: RowLayout {
                        Picture { name: "Pencil"; size: Metrics.iconSmall }
                        Label {
                            objectName: "pixelEditorNameText"
                            Layout.fillWidth: true
                            text: d.p.name || ""
                            elide: Text.ElideRight
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontLarge
                        }
                    }
                }
                Button {
                    objectName: "pixelEditorAddEffect"
                    text: Loc.s.pixelAddEffect
                    onClicked: d.pickRow()
                }
            }

            RowLayout {
                width: parent.width
                Label {
                    Layout.fillWidth: true
                    text: Loc.s.pixelRepeat
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                Switch {
                    objectName: "pixelEditorRepeat"
                    checked: d.p.repeat === true
                    onToggled: d.set(d.program, "repeat", checked)
                }
            }
            Row {
                objectName: "pixelEditorCount"
                visible: d.p.repeat === true
                width: parent.width
                LayoutMirroring.enabled: false
                layoutDirection: Qt.RightToLeft
                spacing: Metrics.spacing
                Button {
                    objectName: "pixelEditorInfinity"
                    width: (parent.width - Metrics.spacing) / 2
                    text: Loc.s.pixelInfinity
                    highlighted: d.p.rc === -1
                    onClicked: d.set(d.program, "rc", -1)
                }
                Button {
                    objectName: "pixelEditorRepetitions"
                    width: (parent.width - Metrics.spacing) / 2
                    text: Loc.s.pixelRepetitions.arg(d.p.rc > 0 ? d.p.rc : 1)
                    highlighted: d.p.rc !== -1
                    onClicked: d.pickCount(d.program, "rc", Loc.s.pixelEnterRepetitions)
                }
            }
            Button {
                objectName: "pixelEditorEndLevel"
                visible: d.p.rc !== -1
                width: parent.width
                text: d.type === "rgb" ? Loc.s.pixelEndColor : Loc.s.pixelEndBrightness + d.p.endBr + " %"
                onClicked: d.type === "rgb" ? d.pickColor(d.program, "endColor", false)
                                            : d.pickLevel(d.program, "endBr", Loc.s.pixelEndBrightnessTitle)
                Rectangle {
                    visible: d.type === "rgb"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: Metrics.spacing
                    width: Metrics.swatchLarge
                    height: Metrics.swatchLarge
                    color: LedStrips.colorOf(String(d.p.endColor))
                    border.width: Metrics.hairline
                    border.color: Theme.divider
                }
            }
            Button {
                objectName: "pixelEditorDelay"
                visible: d.p.repeat === true
                width: parent.width
                text: Loc.s.pixelRepeatDelayLabel + LedStrips.durationText(d.p.delay || 0)
                onClicked: d.pickDuration(d.program, "delay")
            }

            Repeater {
                model: d.stripRows
                Column {
                    id: rowCard
                    required property int rowId
                    required property int pixelStart
                    required property int pixelCount
                    required property string label
                    required property int index
                    readonly property bool open: d.openRows[rowId] === true
                    objectName: "pixelEditorRow_" + index
                    width: column.width
                    spacing: Metrics.spacing

                    Button {
                        objectName: "pixelEditorRowTitle_" + rowCard.index
                        width: parent.width
                        text: rowCard.label
                        onClicked: {
                            var o = Object.assign({}, d.openRows)
                            o[rowCard.rowId] = !rowCard.open
                            d.openRows = o
                        }
                    }
                    Repeater {
                        model: rowCard.open ? d.stepsOf(rowCard.rowId) : []
                        PixelStepCard {
                            required property int modelData
                            required property int index
                            objectName: "pixelEditorStep_" + rowCard.index + "_" + index
                            width: rowCard.width
                            editor: d
                            row: ({pixelStart: rowCard.pixelStart, pixelCount: rowCard.pixelCount})
                            step: d.p.rows[modelData]
                            stepIndex: modelData
                            number: index + 1
                            revision: d.revision
                        }
                    }
                    Button {
                        objectName: "pixelEditorAddStep_" + rowCard.index
                        visible: rowCard.open
                        width: parent.width
                        text: Loc.s.pixelAddEffect
                        onClicked: d.addStep(rowCard.rowId)
                    }
                }
            }
        }
    }
}
