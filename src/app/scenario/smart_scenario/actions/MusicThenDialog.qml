import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// The music player a music or volume action is for: one button per player;
// a press opens the step editor on a new step for it. An action whose step
// names a player of the building opens that step's editor by itself a
// second after opening (not once the dialog has closed). The editor's done
// closes both, then saved(json) with the record.
//   Component { id: music; MusicThenDialog { onSaved: json => ... } }
//   DialogHost.show(music, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    // How long after opening an existing step's editor opens.
    property int openDelay: 1000
    signal saved(string json)

    objectName: "musicThenDialog"
    title: Loc.s.programActionMusic
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }

    function openStep(playerId, stepJson) {
        DialogHost.show(stepEditor, d.contentItemArea,
                        {buildingId: editor.buildingId, playerId: playerId, json: stepJson,
                         volumeOnly: editor.volumeOnly})
    }

    Timer {
        id: autoOpen
        interval: d.openDelay
        onTriggered: {
            if (d.opened && editor.stepPlayerId !== 0)
                d.openStep(editor.stepPlayerId, editor.musicJson)
        }
    }
    onOpened: {
        if (editor.stepPlayerId !== 0)
            autoOpen.start()
    }
    onClosed: autoOpen.stop()

    Component {
        id: stepEditor
        ScenarioMusicPlayerDialog {
            onSaved: json => {
                if (editor.setMusic(json))
                    d.answer(d.saved, editor.json)
            }
        }
    }

    Label {
        objectName: "musicThenNone"
        visible: editor.players.count === 0
        anchors.centerIn: parent
        width: parent.width
        text: Loc.s.actionNoPlayers
        color: Theme.muted
        font.pixelSize: Metrics.fontBody
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    ListView {
        objectName: "musicThenList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        spacing: Metrics.gap
        boundsBehavior: Flickable.StopAtBounds
        model: editor.players
        ScrollBar.vertical: ScrollBar {}
        delegate: DialogStyledButton {
            id: row
            required property int index
            required property string key
            required property string label
            objectName: "musicThenPlayer" + index
            width: ListView.view.width
            height: Metrics.listRow
            buttonStyle: Theme.simpleButtonStyle
            text: label
            onClicked: d.openStep(Number(row.key), editor.newStep(Number(row.key)))
        }
    }
}
