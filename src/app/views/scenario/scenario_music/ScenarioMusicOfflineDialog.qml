import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The folder of a player's SD card a music step plays: the card's folders,
// browsed from the player's current one; "select folder" closes, then
// done() (the step takes the folder shown).
//   Component { id: folders; ScenarioMusicOfflineDialog { onDone: ... } }
//   DialogHost.show(folders, anItem, {buildingId: 1, playerId: 101})
BaseDialogStructure {
    id: d
    property alias buildingId: folders.buildingId
    property alias playerId: folders.playerId
    readonly property alias folders: folders
    signal done()

    objectName: "scenarioMusicOfflineDialog"
    title: ""

    MusicStepFolders { id: folders }

    function takeFolder() { d.done() }

    leftBar: [
        Button {
            objectName: "musicFolderSelect"
            flat: true
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            text: Loc.s.musicStepSelectFolder
            onClicked: d.answer(d.takeFolder, undefined)
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapCompact
            ThenBarButton {
                objectName: "musicFolderUp"
                enabled: !folders.atRoot
                picture: Loc.isRtl ? "RightArrow" : "LeftArrow"
                onClicked: folders.up()
            }
            Picture { name: "MicroSdCard"; size: Metrics.iconBox }
            Label {
                objectName: "musicFolderPath"
                Layout.fillWidth: true
                text: folders.folderText
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideMiddle
            }
        }
        ListView {
            objectName: "musicFolderList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.gapTiny
            boundsBehavior: Flickable.StopAtBounds
            model: folders
            ScrollBar.vertical: ScrollBar {}
            delegate: DialogStyledButton {
                id: row
                required property int index
                required property string key
                required property string name
                objectName: "musicFolderRow" + index
                width: ListView.view.width
                icon.source: Pictures.icon("Folder", Theme.textColor)
                icon.color: "transparent"
                text: name
                onClicked: folders.open(row.key)
            }
        }
    }
}
