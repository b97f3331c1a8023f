import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.items
// The LED strip's dialog: the strip (a tap switches it), the control page
// (level or colour sliders in direct control, the mode, presence control,
// effect, timings, levels and the program choices in program mode) and the
// programs page (add, stop, and per program play, edit, copy and delete).
// Everything is sent to the board and shown when it reports back; programs
// open in the light program editor once their file has been read.
//   Component { id: strip; PixelDialog {} }   DialogHost.show(strip, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "pixelDialog"

    // A group's master may be of another kind: then nothing of its state shows.
    readonly property PixelObject strip: item as PixelObject
    readonly property pixelState s: strip !== null ? strip.state : noState
    property pixelState noState
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""
    readonly property bool programMode: strip !== null && s.programMode
    readonly property ChoiceListModel programs: LedStrips.programs(strip)
    // The program whose file is being read, and whether it opens as a copy.
    property string loading: ""

    // The editor opens over this dialog, also when the name asked for a new
    // program has just closed.
    Component {
        id: editor
        PixelProgramEditor { item: d.item }
    }
    Component {
        id: nameQuestion
        RenameDialog {
            text: ""
            title: Loc.s.pixelEnterName
            minLength: 0
            onResult: name => d.openEditor(LedStrips.newProgram(d.item, name))
        }
    }
    Component {
        id: programPicker
        PickerDialog {
            property string key
            onSelected: program => LedStrips.setConfig(d.item, key, program)
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property string program
            text: Loc.s.pixelDeleteConfirm
            onResult: ok => { if (ok) LedStrips.deleteProgram(d.item, program) }
        }
    }

    function openEditor(program) {
        DialogHost.show(editor, d.contentItem, {program: program})
    }

    function addProgram() {
        DialogHost.show(nameQuestion, d.contentItem)
    }

    function load(id, copy) {
        if (LedStrips.loadProgram(d.item, id, copy))
            d.loading = id
    }

    function chooseMode(program) {
        if (program && d.programs.count === 0)
            Snackbars.show(Loc.s.pixelWarning, Loc.s.pixelCreateProgramFirst)
        LedStrips.changeProgramMode(d.item, program)
    }

    function pickProgram(key, title) {
        DialogHost.show(programPicker, d.contentItem, {key: key, title: title, model: d.programs})
    }

    function deleteProgram(id) {
        DialogHost.show(deleteQuestion, d.contentItem, {program: id})
    }

    Connections {
        target: LedStrips
        function onProgramLoaded(itemId, program) {
            if (d.item === null || itemId !== d.item.itemId || d.loading === "")
                return
            d.loading = ""
            d.openEditor(program)
        }
        function onProgramFailed(itemId) {
            if (d.item !== null && itemId === d.item.itemId)
                d.loading = ""
        }
    }

    HelpDialog {
        id: helpList
        tag: "pixel"
    }

    actions: [
        ToolButton {
            objectName: "pixelHelpButton"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Question"; size: Metrics.iconBox }
            HoverTip { text: Loc.s.help }
            onClicked: HelpPages.showHelp("pixel", function(entries) {
                helpList.entries = entries
                helpList.open()
            })
        }
    ]

    content: Item {
        PixelView {
            objectName: "pixelDialogStrip"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, Metrics.dialogPictureSmall)
            height: width
            item: d.strip
            TapArea {
                onTapped: LedStrips.switchOver(d.item)
            }
        }
    }

    property ItemDialogPage controlPage: ItemDialogPage {
        objectName: "pixelControlPage"
        title: d.item !== null ? d.item.name : ""

        Label {
            objectName: "pixelProgramModeNote"
            visible: d.programMode
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: Loc.s.pixelGoToDefaultMode
            color: Theme.muted
            font.pixelSize: Metrics.fontSmall
        }
        Slider {
            id: level
            objectName: "pixelLevel"
            visible: !d.programMode && d.type === "dim"
            width: parent ? parent.width : 0
            LayoutMirroring.enabled: false
            from: 0
            to: 100
            stepSize: 1
            readonly property int reported: d.strip !== null ? Math.min(d.s.br, 100) : 0
            value: reported
            onReportedChanged: if (!pressed) value = reported
            onPressedChanged: if (!pressed) LedStrips.sendLevel(d.item, value)
        }
        Repeater {
            model: !d.programMode && d.type === "rgb" ? [ControlRules.red, ControlRules.green, ControlRules.blue] : []
            Slider {
                id: channel
                required property int modelData
                required property int index
                objectName: "pixelChannel_" + index
                // Each channel's slider in its own colour: three bare sliders read alike.
                Material.accent: ControlRules.channelColor(modelData)
                width: parent ? parent.width : 0
                LayoutMirroring.enabled: false
                from: 0
                to: 255
                stepSize: 1
                readonly property color current: d.strip !== null ? d.s.colorText : Theme.off
                readonly property int reported: ControlRules.channel(current, modelData)
                value: reported
                onReportedChanged: if (!pressed) value = reported
                onPressedChanged: if (!pressed)
                                      LedStrips.sendColor(d.item, ControlRules.withChannel(current, modelData, value))
            }
        }
        Row {
            objectName: "pixelModeToggle"
            width: parent ? parent.width : 0
            // The two halves read right to left in every language.
            LayoutMirroring.enabled: false
            layoutDirection: Qt.RightToLeft
            spacing: Metrics.spacing
            Repeater {
                model: [false, true]
                Button {
                    required property bool modelData
                    objectName: modelData ? "pixelProgramMode" : "pixelDefaultMode"
                    width: (parent.width - Metrics.spacing) / 2
                    text: modelData ? Loc.s.pixelProgramControl : Loc.s.pixelDefaultControl
                    highlighted: d.programMode === modelData
                    onClicked: d.chooseMode(modelData)
                }
            }
        }
        LedSettings {
            item: d.strip
            anchorItem: d.contentItem
            direct: !d.programMode
            levels: d.type === "relay" ? "" : (d.type === "dim" ? "brightness" : "color")
        }
        Repeater {
            model: d.programMode ? [
                {key: "defaultProgram", label: Loc.s.pixelDefaultProgram, title: Loc.s.pixelSelectDefaultProgram},
                {key: "startProgram", label: Loc.s.pixelFirstSensorProgram, title: Loc.s.pixelSelectFirstSensorProgram},
                {key: "endProgram", label: Loc.s.pixelLastSensorProgram, title: Loc.s.pixelSelectLastSensorProgram}
            ] : []
            ItemDialogButton {
                required property var modelData
                objectName: "pixel_" + modelData.key
                width: parent ? parent.width : 0
                readonly property string chosen: d.strip !== null ? d.s[modelData.key] : ""
                text: modelData.label + " : " + (chosen !== "" ? chosen : Loc.s.pixelNoProgram)
                action: function() { d.pickProgram(modelData.key, modelData.title) }
            }
        }
    }

    property ItemDialogPage programsPage: ItemDialogPage {
        objectName: "pixelProgramsPage"
        title: Loc.s.pixelPrograms

        Row {
            width: parent ? parent.width : 0
            spacing: Metrics.spacing
            ItemDialogButton {
                objectName: "pixelAddProgram"
                width: (parent.width - Metrics.spacing) / 2
                icon: Picture { name: "Pencil" }
                text: Loc.s.pixelAdd
                action: function() { d.addProgram() }
            }
            ItemDialogButton {
                objectName: "pixelStopPrograms"
                width: (parent.width - Metrics.spacing) / 2
                icon: Picture { name: "RecordStop" }
                text: Loc.s.pixelStopPrograms
                action: function() { LedStrips.stopPrograms(d.item) }
            }
        }
        Repeater {
            model: d.programs
            ItemDialogButton {
                id: programRow
                required property string key
                required property string label
                required property int index
                objectName: "pixelProgram_" + index
                width: parent ? parent.width : 0
                action: function() { d.load(programRow.key, false) }
                child: RowLayout {
                    spacing: Metrics.spacing
                    ToolButton {
                        objectName: "pixelPlay_" + index
                        contentItem: Picture { name: "StartButton"; size: Metrics.iconBox }
                        onClicked: LedStrips.playProgram(d.item, programRow.key)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: programRow.label
                        elide: Text.ElideRight
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    ToolButton {
                        objectName: "pixelCopy_" + index
                        text: Loc.s.pixelCopy
                        onClicked: d.load(programRow.key, true)
                    }
                    ToolButton {
                        objectName: "pixelDelete_" + index
                        contentItem: Picture { name: "Delete"; size: Metrics.iconBox }
                        onClicked: d.deleteProgram(programRow.key)
                    }
                }
            }
        }
    }

    pages: [controlPage, programsPage]
}
