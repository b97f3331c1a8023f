import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Records an air-conditioner frame of the code database: the "Power" record
// (the off code) and, per swing, mode and fan speed, a code for every
// temperature (learned in IRACBrandLearner). "Save" sends every change of
// the frame in one request; only a reply with "msg" "ok" closes the editor
// and emits saved(). Closing otherwise saves nothing.
//   Component { id: editor; IRACBrandEditor { onSaved: ... } }
//   DialogHost.show(editor, opener, {frameId: 31, buttons: records, transmitter: item})
BaseDialogStructure {
    id: d
    property int frameId
    property var buttons: []
    property ItemObject transmitter
    readonly property alias session: editor
    signal saved()

    objectName: "irACBrandEditor"
    title: Loc.s.rcACEditor
    leftBar: [
        ToolButton {
            objectName: "editorSave"
            text: Loc.s.rcSave
            font.pixelSize: Metrics.fontSmall
            contentItem: Label {
                text: Loc.s.rcSave
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: editor.save()
        },
        Item { width: Metrics.gap; height: 1 }
    ]

    IRACBrandEditorSession {
        id: editor
        frameId: d.frameId
        buttons: d.buttons
        transmitter: d.transmitter
        onSaved: {
            d.close()
            d.saved()
        }
    }
    Component.onCompleted: editor.remoteCapturer()
    onClosed: editor.release()

    Component {
        id: learner
        IRACBrandLearner {
            id: learning
            transmitter: d.transmitter
            onLearnedDone: records => editor.applyLearned(learning.swing, learning.mode, learning.fan, records)
            onClosed: editor.remoteCapturer()
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            id: question
            // The combination to delete; none for the power record.
            property var combination: null
            text: question.combination ? Loc.s.rcDeleteAsk : Loc.s.rcDeleteButtonAsk
            onResult: ok => {
                if (!ok)
                    return
                var c = question.combination
                if (c)
                    editor.deleteCombination(c.swing, c.mode, c.fan)
                else
                    editor.deletePower()
            }
        }
    }

    function openLearner(swing, mode, fan) {
        DialogHost.show(learner, d.contentItem, {swing: swing, mode: mode, fan: fan})
    }

    readonly property var modes: [{mode: 1, icon: "Snowflake", title: "Cool"}, {mode: 2, icon: "WaterDrop", title: "Dry"},
                                  {mode: 3, icon: "Autorenew", title: "Fan"}, {mode: 4, icon: "Sun", title: "Heat"}]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        Button {
            objectName: "editorPower"
            Layout.fillWidth: true
            onClicked: editor.capturePower()
            contentItem: RowLayout {
                ToolButton {
                    objectName: "editorDeletePower"
                    visible: editor.hasPower
                    icon.source: Pictures.icon("Delete", Theme.danger)
                    icon.color: "transparent"
                    onClicked: DialogHost.show(deleteQuestion, d.contentItem)
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Loc.s.rcTurnOffRemote
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                BusyIndicator {
                    visible: editor.capturingPower
                    running: visible
                    Layout.preferredWidth: Metrics.iconTiny
                    Layout.preferredHeight: Metrics.iconTiny
                }
                Image {
                    objectName: "editorPowerDone"
                    visible: !editor.capturingPower && editor.hasPower
                    sourceSize: Qt.size(Metrics.iconSmall, Metrics.iconSmall)
                    source: Pictures.icon("Checked", Theme.success)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gap
            Image {
                sourceSize: Qt.size(Metrics.iconBox, Metrics.iconBox)
                source: Pictures.icon("SwapVertical", Theme.textColor)
            }
            Label {
                text: Loc.s.rcRotate
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            TabBar {
                id: swingTabs
                objectName: "editorSwingTabs"
                Layout.fillWidth: true
                background: Rectangle { color: Theme.surfaceRaised; radius: Metrics.radiusSmall }
                TabButton { objectName: "editorSwingOff"; text: Loc.s.rcSwingOff }
                TabButton { objectName: "editorSwingOn"; text: Loc.s.rcSwingOn }
            }
        }
        ListView {
            id: cards
            objectName: "editorModes"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gap
            model: d.modes
            readonly property bool swing: swingTabs.currentIndex === 1
            delegate: Rectangle {
                id: modeCard
                required property var modelData
                width: ListView.view.width
                height: Metrics.rowHeight + Metrics.spacing
                radius: Metrics.radiusSmall
                color: Theme.surfaceRaised
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Metrics.spacing / 2
                    spacing: Metrics.gapCompact
                    Image {
                        sourceSize: Qt.size(Metrics.iconBox, Metrics.iconBox)
                        source: Pictures.icon(modelData.icon, Theme.textColor)
                    }
                    Label {
                        text: modelData.title
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                    Item { Layout.fillWidth: true }
                    // Left to right in every language, the buttons too: Tab
                    // goes along them as they stand.
                    Row {
                        LayoutMirroring.enabled: false
                        LayoutMirroring.childrenInherit: true
                        spacing: Metrics.gapTiny
                        Repeater {
                            model: ["Auto", "1", "2", "3"]
                            delegate: Button {
                                id: fanButton
                                required property var modelData
                                required property int index
                                readonly property int mode: modeCard.modelData.mode
                                // Reading the revision makes the binding follow every change.
                                readonly property bool exists: editor.revision >= 0
                                                               && editor.codeExists(cards.swing, mode, index)
                                objectName: "editorFan" + mode + "_" + index
                                width: Math.max(Metrics.fanKeyMin, implicitWidth)
                                contentItem: Label {
                                    text: modelData
                                    color: fanButton.exists ? Theme.success : Theme.muted
                                    horizontalAlignment: Text.AlignHCenter
                                    font.pixelSize: Metrics.fontSmall
                                }
                                onClicked: d.openLearner(cards.swing, mode, index)
                                onPressAndHold: {
                                    if (!exists)
                                        return
                                    DialogHost.show(deleteQuestion, d.contentItem,
                                                    {combination: {swing: cards.swing, mode: mode, fan: index}})
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
