import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// One program, read only until the pencil turns on edit mode: the run state
// (view mode), then Repeat, If, Conditions and Then. In edit mode every part
// may be added, changed or deleted; done writes the program's file and goes
// back to view mode, close reads the file back (undoing the edits). The
// switch asks the board and follows its answer.
//   Component { id: programEditor; SmartScenarioViewDialog {} }
//   DialogHost.show(programEditor, anItem, {buildingId: 1, programId: "17"})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias programId: editor.programId
    readonly property alias editor: editor
    // Opens straight in edit mode.
    property bool startEditing: false

    objectName: "smartScenarioViewDialog"
    title: editor.name
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    ProgramEditor { id: editor }
    Component.onCompleted: {
        if (d.startEditing)
            editor.edit()
    }

    // What an opened dialog answers goes to the entry it was opened for.
    property int pendingSection: 0
    property int pendingIndex: -1

    Component {
        id: renameDialog
        RenameDialog {
            title: Loc.s.programsEnterName
            minLength: 0
            onResult: text => editor.rename(text)
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property int section
            property int index
            text: Loc.s.programsDeleteAsk
            onResult: ok => { if (ok) editor.removeAt(section, index) }
        }
    }
    Component {
        id: conditionSelector
        ConditionSelectorDialog {
            onSelected: json => d.openCondition(json)
        }
    }
    // Each trigger and condition kind has its dialog; its answer goes to
    // the pending entry (a new one when pendingIndex is -1).
    ConditionDialogs {
        id: conditionDialogs
        onSaved: json => {
            if (d.pendingIndex < 0)
                editor.append(d.pendingSection, json)
            else
                editor.replace(d.pendingSection, d.pendingIndex, json)
        }
    }
    // A kind without a dialog here stays as the board wrote it.
    function openCondition(json) {
        if (!conditionDialogs.open(d.contentItemArea, json, editor.buildingId, d.pendingSection === ProgramEditor.Triggers))
            Snackbars.show("", Loc.s.programRecordNotEditable)
    }
    Component {
        id: thenSelector
        ThenSelectorDialog {
            onSelected: json => {
                d.pendingIndex = -1
                actionDialogs.edit(json, editor.buildingId, d.contentItemArea)
            }
        }
    }
    ThenDialogs {
        id: actionDialogs
        onSaved: json => {
            if (d.pendingIndex < 0)
                editor.append(ProgramEditor.Actions, json)
            else
                editor.replace(ProgramEditor.Actions, d.pendingIndex, json)
        }
    }
    Component {
        id: delayPicker
        PersianTimePickerDialog {
            property int index
            hasDay: false
            hasMilliSecond: false
            maxTime: ({day: 0, h: 2, m: 59, s: 59, ms: 0})
            maxMilliseconds: 2 * 60 * 60 * 1000
            onResult: t => editor.setDelay(index, DialogRules.timeToMilliseconds(t))
        }
    }
    // The rule the repeat dialog edits, read afresh at each opening.
    RepeatRule { id: rule }
    Component {
        id: repeatDialog
        RepeatDialog {
            onDone: r => editor.setRepeat(r.toJson())
        }
    }

    function addCondition(section) {
        d.pendingSection = section
        d.pendingIndex = -1
        DialogHost.show(conditionSelector, d.contentItemArea,
                        {buildingId: editor.buildingId, trigger: section === ProgramEditor.Triggers})
    }
    function addAction() {
        d.pendingSection = ProgramEditor.Actions
        DialogHost.show(thenSelector, d.contentItemArea, {buildingId: editor.buildingId})
    }
    function editRecord(section, index) {
        if (section === ProgramEditor.Actions) {
            d.pendingIndex = index
            if (!actionDialogs.edit(editor.record(section, index), editor.buildingId, d.contentItemArea))
                Snackbars.show("", Loc.s.programRecordNotEditable)
            return
        }
        d.pendingSection = section
        d.pendingIndex = index
        d.openCondition(editor.record(section, index))
    }
    function askRemove(section, index) {
        DialogHost.show(deleteQuestion, d.contentItemArea, {section: section, index: index})
    }
    function editRepeat() {
        rule.read(editor.repeatJson())
        rule.hasRangeTimeCondition = editor.hasRangeTime()
        DialogHost.show(repeatDialog, d.contentItemArea, {rule: rule})
    }

    rightBar: [
        Button {
            objectName: "programRename"
            visible: editor.editMode
            flat: true
            text: Loc.s.programRename
            onClicked: DialogHost.show(renameDialog, d.contentItemArea, {text: editor.name})
        }
    ]
    leftBar: [
        Switch {
            id: toggle
            objectName: "programEditorSwitch"
            visible: !editor.editMode
            checked: editor.on
            // The board's answer moves it, not the press.
            onToggled: {
                toggle.checked = Qt.binding(function() { return editor.on })
                editor.toggle()
            }
        },
        ToolButton {
            objectName: "programEdit"
            visible: !editor.editMode
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "Pencil"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: editor.edit()
        },
        ToolButton {
            objectName: "programClose"
            visible: editor.editMode
            enabled: !editor.busy
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "Cancel"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: editor.close()
        },
        ToolButton {
            objectName: "programDone"
            visible: editor.editMode
            enabled: !editor.busy
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture { anchors.centerIn: parent; name: "Checked"; color: Theme.textColor; size: Metrics.iconBox }
            }
            onClicked: editor.done()
        }
    ]

    // Until the board has answered done or close.
    ProgressBar {
        objectName: "programEditorBusy"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 1
        visible: editor.busy
        indeterminate: true
    }

    Flickable {
        id: body
        objectName: "programEditorBody"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: body.width
            spacing: Metrics.gap

            Label {
                objectName: "programEditorStatus"
                visible: !editor.editMode
                Layout.fillWidth: true
                Layout.margins: Metrics.gapTiny
                text: editor.status
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                wrapMode: Text.Wrap
            }

            ProgramSection {
                objectName: "programSectionRepeat"
                Layout.fillWidth: true
                title: Loc.s.programSectionRepeat
                band: Theme.programRepeatBand
                WeekView {
                    objectName: "programRepeatWeekDays"
                    visible: editor.repeatWeekDays >= 0
                    Layout.fillWidth: true
                    direction: Qt.Horizontal
                    editable: false
                    days: Math.max(editor.repeatWeekDays, 0)
                    color: Theme.programRepeatBand
                }
                Label {
                    objectName: "programRepeatDay"
                    visible: editor.repeatWeekDays < 0
                    Layout.fillWidth: true
                    text: editor.repeatDay
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "programRepeatInDay"
                        Layout.fillWidth: true
                        text: editor.repeatInDay
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "programRepeatEdit"
                        visible: editor.editMode
                        flat: true
                        icon.source: Pictures.icon("Pencil", Theme.textColor)
                        icon.color: "transparent"
                        text: Loc.s.programEdit
                        onClicked: d.editRepeat()
                    }
                }
            }

            ProgramSection {
                objectName: "programSectionIf"
                Layout.fillWidth: true
                title: Loc.s.programSectionIf
                band: Theme.programIfBand
                Repeater {
                    model: editor.triggers
                    delegate: ProgramRecordRow {
                        required property int index
                        required property string line
                        required property string kindPicture
                        required property bool openable
                        editable: openable
                        objectName: "programTrigger_" + index
                        rowText: line
                        picture: kindPicture
                        editing: editor.editMode
                        onEdit: d.editRecord(ProgramEditor.Triggers, index)
                        onRemove: d.askRemove(ProgramEditor.Triggers, index)
                    }
                }
                ProgramAddRow {
                    objectName: "programAddTrigger"
                    visible: editor.editMode
                    title: Loc.s.programSectionIf
                    onClicked: d.addCondition(ProgramEditor.Triggers)
                }
            }

            ProgramSection {
                objectName: "programSectionConditions"
                Layout.fillWidth: true
                title: Loc.s.programSectionConditions
                band: Theme.programConditionsBand
                Repeater {
                    model: editor.conditions
                    delegate: ProgramRecordRow {
                        required property int index
                        required property string line
                        required property string kindPicture
                        required property bool openable
                        editable: openable
                        objectName: "programCondition_" + index
                        rowText: line
                        picture: kindPicture
                        editing: editor.editMode
                        onEdit: d.editRecord(ProgramEditor.Conditions, index)
                        onRemove: d.askRemove(ProgramEditor.Conditions, index)
                    }
                }
                ProgramAddRow {
                    objectName: "programAddCondition"
                    visible: editor.editMode
                    title: Loc.s.programSectionConditions
                    onClicked: d.addCondition(ProgramEditor.Conditions)
                }
            }

            ProgramSection {
                objectName: "programSectionThen"
                Layout.fillWidth: true
                title: Loc.s.programSectionThen
                band: Theme.programThenBand
                Repeater {
                    model: editor.actions
                    delegate: ProgramRecordRow {
                        required property int index
                        required property string line
                        required property string kindPicture
                        required property int wait
                        required property bool openable
                        editable: openable
                        objectName: "programAction_" + index
                        rowText: line
                        picture: kindPicture
                        isAction: true
                        delay: wait
                        editing: editor.editMode
                        onEdit: d.editRecord(ProgramEditor.Actions, index)
                        onRemove: d.askRemove(ProgramEditor.Actions, index)
                        onClearDelay: editor.setDelay(index, 0)
                        onPickDelay: DialogHost.show(delayPicker, d.contentItemArea,
                                                     {index: index, time: DialogRules.timeFromMilliseconds(editor.delayOf(index))})
                    }
                }
                ProgramAddRow {
                    objectName: "programAddAction"
                    visible: editor.editMode
                    title: Loc.s.programSectionThen
                    onClicked: d.addAction()
                }
            }
        }
    }
}
