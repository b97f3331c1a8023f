import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The storage of the zone's SD card: its folders and songs.
// The folder shown, with back to its parent; a press opens a folder or
// plays a song, a long press selects a song or offers a folder's rename and
// delete. The bar's buttons follow the selection: refresh, cut, select all,
// paste, new folder, delete and the count of selected entries (which clears
// the selection).
//   MusicSdView { buildingId: 1; itemId: 112 }
Item {
    id: root
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    readonly property alias browser: sd
    // The folder shown ("/1:" is the card's root).
    readonly property string folder: sd.folder
    // The bars of the page over this view: its header above, its play bar
    // below. The folder bar stays clear of the header; the grid scrolls
    // clear of the play bar.
    property real topInset: 0
    property real bottomInset: 0

    objectName: "musicSdView"

    MusicSdBrowser {
        id: sd
        buildingId: root.buildingId
        itemId: root.itemId
        onFolderMenuWanted: (key, name) => DialogHost.show(folderMenu, root, {title: name, folderKey: key})
    }

    // One text button of the bar; `name` is what it does (see act()).
    component SdAction: DialogStyledButton {
        id: button
        property string name
        objectName: "musicSdAction_" + name
        implicitWidth: contentItem.implicitWidth + 2 * Metrics.gapButton
        fontPixelSize: Metrics.fontSmall
        onClicked: root.act(button.name)
    }

    function refused(why) {
        if (why.length > 0)
            Snackbars.show(Loc.s.inputErrorTitle, why)
    }

    Component {
        id: folderMenu
        MusicSdFolderMenu {
            id: menu
            property string folderKey
            onRenameWanted: DialogHost.show(renameFolder, root, {text: menu.title, menu: menu})
            onDeleteWanted: DialogHost.show(deleteFolder, root, {text: Loc.s.musicSdDeleteQuestion, menu: menu})
        }
    }
    Component {
        id: renameFolder
        RenameDialog {
            id: rename
            property MusicSdFolderMenu menu
            objectName: "musicSdRenameFolder"
            title: Loc.s.musicSdRename
            minLength: 0
            enterConfirms: true
            onResult: text => {
                if (text.length === 0 || !rename.menu)
                    return
                const why = sd.renameFolder(rename.menu.folderKey, text)
                root.refused(why)
                if (why.length === 0)
                    rename.menu.close()
            }
        }
    }
    Component {
        id: deleteFolder
        ConfirmationDialog {
            id: question
            property MusicSdFolderMenu menu
            onResult: ok => {
                if (!ok || !question.menu)
                    return
                sd.deleteFolder(question.menu.folderKey)
                question.menu.close()
            }
        }
    }
    Component {
        id: newFolder
        RenameDialog {
            objectName: "musicSdNewFolder"
            title: Loc.s.musicSdFolderName
            minLength: 0
            enterConfirms: true
            onResult: text => root.refused(sd.makeFolder(text))
        }
    }
    Component {
        id: deleteFiles
        ConfirmationDialog {
            onResult: ok => {
                if (ok)
                    sd.deleteSelected()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: root.topInset
        spacing: Metrics.gapCompact

        RowLayout {
            objectName: "musicSdBar"
            Layout.fillWidth: true
            spacing: Metrics.gapSmall
            SdAction {
                name: "back"
                objectName: "musicSdBack"
                visible: sd.backVisible
                text: Loc.s.musicSdBack
            }
            Picture {
                name: "MicroSdCard"
                size: Metrics.iconBox
            }
            Label {
                objectName: "musicSdFolder"
                Layout.fillWidth: true
                // A path reads left to right in every language.
                text: "\u200e" + sd.folder
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
            SdAction { name: "refresh"; text: Loc.s.musicSdRefresh }
            SdAction { name: "cut"; text: Loc.s.musicSdCut; visible: sd.canCut }
            SdAction { name: "selectAll"; text: Loc.s.musicSdSelectAll; visible: sd.canSelectAll }
            SdAction { name: "paste"; text: Loc.s.musicSdPaste; visible: sd.canPaste }
            SdAction { name: "newFolder"; text: Loc.s.musicSdNewFolder; visible: sd.canMakeFolder }
            SdAction { name: "delete"; text: Loc.s.musicSdDelete; visible: sd.canDelete; buttonStyle: Theme.deleteButtonStyle }
            SdAction {
                name: "clear"
                objectName: "musicSdCounter"
                visible: sd.selectedCount > 0
                // The selection's colour, as the selected cards have it.
                buttonStyle: ({background: Theme.accent, textColor: Theme.onAccent, hasBorder: false,
                               borderColor: Theme.accent})
                text: String(sd.selectedCount) + "  ✕"
            }
        }

        GridView {
            id: grid
            objectName: "musicSdGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: root.bottomInset
            model: sd
            // As many columns as fit a card's width, rounded up; cards 4:5.
            readonly property int columns: Math.max(1, Math.ceil(width / Metrics.tileTall))
            cellWidth: width / columns
            cellHeight: cellWidth * 1.25
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property int index
                required property string key
                required property string name
                required property string kind
                required property string picture
                required property bool selected
                objectName: "musicSdEntry" + index
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    id: card
                    objectName: "musicSdCard"
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    radius: Metrics.radiusMedium
                    color: cell.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 150 / 255)
                                         : Theme.surfaceRaised
                    border.width: cell.selected ? Metrics.outlineWide : 0
                    border.color: Theme.accent
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: Theme.scrim
                        opacity: tap.pressed ? 0.2 : 0
                    }
                    Picture {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: Metrics.spacing
                        name: cell.picture
                        size: Math.min(card.width, card.height) / 2
                        color: Theme.textColor
                    }
                    Label {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: Metrics.spacing
                        // File names read left to right in every language.
                        text: "\u200e" + cell.name
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontSmall
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: sd.press(cell.key)
                        onPressAndHold: sd.longPress(cell.key)
                    }
                }
            }
        }
    }

    Label {
        objectName: "musicSdEmpty"
        anchors.centerIn: parent
        visible: sd.found && sd.count === 0
        text: Loc.s.musicSdEmpty
        color: Theme.muted
        font.pixelSize: Metrics.fontBody
    }

    function act(name) {
        switch (name) {
        case "back": sd.back(); break
        case "clear": sd.clearSelection(); break
        case "refresh": sd.refresh(); break
        case "cut": sd.cut(); break
        case "selectAll": sd.selectAll(); break
        case "paste": sd.paste(); break
        case "newFolder": DialogHost.show(newFolder, root, {text: ""}); break
        case "delete": DialogHost.show(deleteFiles, root, {text: Loc.s.musicSdDeleteQuestion}); break
        }
    }
}
