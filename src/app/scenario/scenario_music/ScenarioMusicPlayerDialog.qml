import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// One music step of a scene or a program action: play or stop, the SD
// folder it plays, the input, the master volume and the play mode; with
// volumeOnly only the input and the sound. Volume and input reach the
// player at once. Done makes the step final, closes, then saved(json);
// closing otherwise answers nothing (changes made stay in the step).
//   Component { id: stepEditor; ScenarioMusicPlayerDialog { onSaved: json => ... } }
//   DialogHost.show(stepEditor, anItem, {buildingId: 1, playerId: 101, json: stepJson, volumeOnly: false})
BaseDialogStructure {
    id: d
    property alias buildingId: step.buildingId
    property alias playerId: step.playerId
    property alias json: step.json
    property alias volumeOnly: step.volumeOnly
    readonly property alias step: step
    signal saved(string json)

    objectName: "scenarioMusicPlayerDialog"
    title: step.volumeOnly ? Loc.s.musicStepVolumeTitle : Loc.s.musicStepTitle
    portraitSize: step.dialogSize(windowSize)
    landscapeSize: portraitSize

    MusicStepEditor { id: step }
    ZoneSoundOpeners { id: sound; opener: d.contentItemArea }
    // Follows the sound the board or the volume sheet changed meanwhile.
    Timer {
        interval: 1000
        repeat: true
        running: d.opened
        onTriggered: step.refresh()
    }

    Component {
        id: inputPicker
        PickerDialog {
            title: Loc.s.musicStepSelectInput
            onSelected: (key, row) => step.chooseInput(Number(key))
        }
    }
    Component {
        id: playlistPicker
        ScenarioMusicOnlineDialog {
            onSelected: (id, name) => step.setPlaylist(id)
        }
    }
    Component {
        id: folderPicker
        ScenarioMusicOfflineDialog {
            onDone: step.takeFolder()
        }
    }

    leftBar: [
        ThenBarButton {
            objectName: "musicStepDone"
            tip: Loc.s.programDone
            onClicked: {
                const saved = step.done()
                if (saved.length > 0)
                    d.answer(d.saved, saved)
            }
        }
    ]

    Flickable {
        id: body
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: body.width
            spacing: Metrics.gapCompact

            RowLayout {
                visible: !step.volumeOnly
                Layout.fillWidth: true
                spacing: Metrics.gapCompact
                Label {
                    Layout.fillWidth: true
                    text: Loc.s.musicStepPlayState
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                }
                Repeater {
                    model: [{play: true, text: Loc.s.musicStepPlay, picture: "StartButton"},
                            {play: false, text: Loc.s.musicStepStop, picture: "RecordStop"}]
                    delegate: DialogStyledButton {
                        required property var modelData
                        readonly property bool chosen: step.playing === modelData.play
                        objectName: modelData.play ? "musicStepPlay" : "musicStepStop"
                        buttonStyle: chosen ? Theme.deleteButtonStyle : Theme.simpleButtonStyle
                        icon.source: Pictures.icon(modelData.picture, chosen ? Theme.onAccent : Theme.textColor)
                        icon.color: "transparent"
                        text: modelData.text
                        onClicked: step.setPlay(modelData.play)
                    }
                }
            }
            DialogStyledButton {
                objectName: "musicStepFolder"
                visible: !step.volumeOnly && step.playing
                Layout.fillWidth: true
                icon.source: Pictures.icon("Folder", Theme.textColor)
                icon.color: "transparent"
                text: Loc.s.musicStepOffline + step.folderText
                onClicked: DialogHost.show(folderPicker, d.contentItemArea,
                                           {buildingId: step.buildingId, playerId: step.playerId})
            }
            RowLayout {
                visible: !step.volumeOnly && step.playing
                Layout.fillWidth: true
                spacing: Metrics.gapCompact
                DialogStyledButton {
                    objectName: "musicStepOnline"
                    Layout.fillWidth: true
                    icon.source: Pictures.icon("CloudDownload", Theme.textColor)
                    icon.color: "transparent"
                    text: Loc.s.musicStepOnline
                    onClicked: DialogHost.show(playlistPicker, d.contentItemArea, {})
                }
                Picture { visible: step.hasOnline; name: "Checked"; color: Theme.success; size: Metrics.iconBox }
                ThenBarButton {
                    objectName: "musicStepOnlineDelete"
                    visible: step.hasOnline
                    picture: "Delete"
                    onClicked: step.clearOnline()
                }
            }
            DialogStyledButton {
                objectName: "musicStepInput"
                visible: step.playing || step.volumeOnly
                Layout.fillWidth: true
                icon.source: Pictures.icon("Input", Theme.textColor)
                icon.color: "transparent"
                text: Loc.s.musicStepInput + step.inputName
                onClicked: DialogHost.show(inputPicker, d.contentItemArea, {model: step.inputs})
            }
            Label {
                visible: step.playing || step.volumeOnly
                Layout.fillWidth: true
                text: Loc.s.musicStepSettings
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                horizontalAlignment: Text.AlignRight
            }
            Rectangle {
                visible: step.playing || step.volumeOnly
                Layout.fillWidth: true
                implicitHeight: card.implicitHeight + 2 * Metrics.gapCompact
                radius: Metrics.radiusButton
                color: Theme.surfaceRaised
                RowLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    spacing: Metrics.gapCompact
                    Slider {
                        objectName: "musicStepSlider"
                        Layout.fillWidth: true
                        from: 0
                        to: 60
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: step.slider
                        onMoved: step.setSlider(Math.round(value))
                    }
                    // The zone's whole sound block, which the step takes on Done.
                    ThenBarButton {
                        objectName: "musicStepEqualiser"
                        picture: "Equalizer"
                        tip: Loc.s.musicPlayingSoundSettings
                        onClicked: {
                            step.showSound()
                            sound.openVolume(step.buildingId, step.playerId)
                        }
                    }
                    ThenBarButton {
                        objectName: "musicStepPlayMode"
                        picture: step.playModePicture
                        onClicked: step.nextPlayMode()
                    }
                }
            }
        }
    }
}
