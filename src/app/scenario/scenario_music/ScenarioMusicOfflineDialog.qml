import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// The folder of a player's SD card a music step plays: the card's storage
// of the music page for that player (folders are walked, songs can be
// played), the play bar while the player plays, and "select folder", which
// closes and then done() (the step takes the folder shown).
//   Component { id: folders; ScenarioMusicOfflineDialog { onDone: ... } }
//   DialogHost.show(folders, anItem, {buildingId: 1, playerId: 101})
BaseDialogStructure {
    id: d
    property int buildingId
    property int playerId
    readonly property alias view: sdView
    signal done()

    objectName: "scenarioMusicOfflineDialog"
    title: " "

    function takeFolder() { d.done() }

    leftBar: [
        Button {
            objectName: "musicFolderSelect"
            flat: true
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            spacing: Metrics.gap
            text: Loc.s.musicStepSelectFolder
            onClicked: d.answer(d.takeFolder, undefined)
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        MusicSdView {
            id: sdView
            Layout.fillWidth: true
            Layout.fillHeight: true
            buildingId: d.buildingId
            itemId: d.playerId
        }
        MusicPlayBar {
            objectName: "musicFolderPlayBar"
            Layout.fillWidth: true
            visible: sdView.browser.songName !== ""
            buildingId: d.buildingId
            itemId: d.playerId
            narrow: false
        }
    }
}
