import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The programs of a building's main board, ascending by id (as numbers),
// each with its run state and switch; the switch asks the board and follows
// its answer. Help, refresh and add in the bar; add runs the new-program
// steps (name, first trigger, first action, repetition), and only the last
// writes the program; closing any step leaves nothing behind. A program's
// row opens the editor once its file has been read.
//   Component { id: programList; SmartScenarioDialog {} }
//   DialogHost.show(programList, anItem, {buildingId: 1})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias programs: programs

    objectName: "smartScenarioDialog"
    title: Loc.s.programsTitle
    sizeRow: DialogSizes.ProgramList

    ProgramList {
        id: programs
        buildingId: d.buildingId
        onLoaded: key => DialogHost.show(editorDialog, d.contentItemArea, {buildingId: d.buildingId, programId: key})
    }

    HelpDialog {
        id: helpList
        tag: "program"
    }

    Component {
        id: editorDialog
        SmartScenarioViewDialog {}
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property string key
            text: Loc.s.programsDeleteAsk
            onResult: ok => { if (ok) programs.remove(key) }
        }
    }

    // The new-program steps, each over the list; all but the last stay open
    // on a tap outside.
    Component {
        id: nameStep
        RenameDialog {
            objectName: "programNameStep"
            title: Loc.s.programsEnterName
            minLength: 0
            closePolicy: Popup.CloseOnEscape
            onResult: text => {
                programs.startNew(text)
                DialogHost.show(triggerStep, d.contentItemArea, {buildingId: d.buildingId, trigger: true})
            }
        }
    }
    Component {
        id: triggerStep
        ConditionSelectorDialog {
            closePolicy: Popup.CloseOnEscape
            onSelected: json => {
                if (!triggerDialogs.open(d.contentItemArea, json, d.buildingId, true, true))
                    Snackbars.show("", Loc.s.programRecordNotEditable)
            }
        }
    }
    ConditionDialogs {
        id: triggerDialogs
        onSaved: json => {
            if (programs.addNewTrigger(json))
                DialogHost.show(actionStep, d.contentItemArea, {buildingId: d.buildingId})
        }
    }
    Component {
        id: actionStep
        ThenSelectorDialog {
            closePolicy: Popup.CloseOnEscape
            onSelected: json => actionRecordStep.edit(json, d.buildingId, d.contentItemArea)
        }
    }
    ThenDialogs {
        id: actionRecordStep
        stepOfWizard: true
        onSaved: json => {
            if (!programs.addNewAction(json))
                return
            rule.read(programs.newRepeat())
            rule.hasRangeTimeCondition = programs.newHasRangeTime()
            DialogHost.show(repeatStep, d.contentItemArea, {rule: rule})
        }
    }
    // The rule the repeat dialog edits, read afresh at each opening.
    RepeatRule { id: rule }
    Component {
        id: repeatStep
        RepeatDialog {
            onDone: r => programs.saveNew(r.toJson())
        }
    }

    leftBar: [
        ToolButton {
            objectName: "programsHelp"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Picture { name: "Question"; size: Metrics.iconBox }
            HoverTip { text: Loc.s.help }
            onClicked: HelpPages.showHelp("program", function(entries) {
                helpList.entries = entries
                helpList.open()
            })
        },
        ToolButton {
            objectName: "programsRefresh"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "Autorenew"
                    color: Theme.textColor
                    size: Metrics.iconBox
                    RotationAnimator on rotation {
                        id: spin
                        running: false
                        from: 0
                        to: 360
                        duration: 1500
                    }
                }
            }
            onClicked: {
                spin.restart()
                programs.refresh()
            }
        },
        ToolButton {
            objectName: "programsAdd"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "Plus"
                    color: Theme.textColor
                    size: Metrics.iconBox
                }
            }
            onClicked: {
                programs.cancelNew()
                DialogHost.show(nameStep, d.contentItemArea, {text: ""})
            }
        }
    ]

    // The board has not answered yet: a delete, a file read or a save.
    ProgressBar {
        objectName: "programsBusy"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 1
        visible: programs.busy
        indeterminate: true
    }

    ListView {
        id: list
        objectName: "programsList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        spacing: Metrics.gapCompact
        boundsBehavior: Flickable.StopAtBounds
        model: programs
        ScrollBar.vertical: ScrollBar {}
        delegate: DialogStyledButton {
            id: row
            required property string key
            required property string name
            required property string status
            required property bool on
            objectName: "programRow_" + key
            width: ListView.view.width
            buttonStyle: Theme.simpleButtonStyle
            contentItem: RowLayout {
                spacing: Metrics.gapCompact
                Picture {
                    name: "Clock"
                    color: Theme.textColor
                    size: Metrics.iconBox
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Metrics.gapTiny
                    Label {
                        objectName: "programName"
                        Layout.fillWidth: true
                        text: row.name
                        textFormat: Text.PlainText
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "programStatus"
                        Layout.fillWidth: true
                        text: row.status
                        color: Theme.muted
                        font.pixelSize: Metrics.fontSmall
                        wrapMode: Text.Wrap
                    }
                }
                Switch {
                    id: toggle
                    objectName: "programSwitch_" + row.key
                    checked: row.on
                    // The board's answer moves it, not the press.
                    onToggled: {
                        toggle.checked = Qt.binding(function() { return row.on })
                        programs.toggle(row.key)
                    }
                }
                ToolButton {
                    objectName: "programDelete_" + row.key
                    implicitWidth: Metrics.rowHeight
                    implicitHeight: Metrics.rowHeight
                    contentItem: Item {
                        Picture {
                            anchors.centerIn: parent
                            name: "Delete"
                            color: Theme.textColor
                            size: Metrics.iconBox
                        }
                    }
                    onClicked: DialogHost.show(deleteQuestion, d.contentItemArea, {key: row.key})
                }
            }
            // One file at a time: a second tap waits for the first.
            onClicked: {
                if (!programs.busy)
                    programs.load(row.key)
            }
        }
    }
}
