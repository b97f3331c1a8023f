import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A building's remote library, one transmitter at a time: one tile per
// library remote bound to the current transmitter, 2 columns below 450
// pixels of width, else 4. Opening asks the main board for its network (over
// the local link) and the server for a newer library; the grid is redrawn
// when a tick of the 2 s timer finds the library's version moved (a refresh,
// an upload of this or another dialog). With more than one transmitter the
// arrow picks another; the add button (not for guests) starts the add flow
// of the transmitter's kind. The dialogs of the tiles and of the add flow
// belong to this dialog, not to the grid's cells (remade as the library moves).
//   Component { id: remoteList; UniversalRemoteDialog {} }
//   DialogHost.show(remoteList, opener, {item: transmitterObject})
//   DialogHost.show(remoteList, opener, {buildingId: 1})  // its first transmitter
ItemDialog {
    id: d
    property int buildingId: item ? item.buildingId : 0
    // The library version the grid was last drawn for.
    property int shownVersion: 0
    readonly property ChoiceListModel transmitters: ItemObjects.transmitters(d.buildingId)
    readonly property bool canSwitch: d.transmitters.count > 1
    readonly property bool radio: Remotes.isRadio(d.item)
    // Read again at every redraw of the transmitter and of the list; only
    // the cells of remotes that changed are drawn again.
    readonly property RemoteGridRows remotes: RemoteGridRows { transmitter: d.item }
    onShownVersionChanged: d.remotes.update()
    Connections {
        target: d.item
        function onUpdated() { d.remotes.update() }
    }

    // The grid follows the library once its version has moved.
    function followLibrary() {
        var v = Remotes.libraryVersion(d.buildingId)
        if (d.shownVersion < v)
            d.shownVersion = v
    }

    readonly property RemoteDialogs remoteDialogs: RemoteDialogs { opener: d.contentItem }
    readonly property AddRemoteFlow adding: AddRemoteFlow { opener: d.contentItem }

    Component {
        id: transmitterPicker
        PickerDialog {
            title: Loc.s.remoteSelectTransmitter
            onSelected: key => { d.item = ItemObjects.forItem(d.buildingId, Number(key)) }
        }
    }

    function pickTransmitter() {
        if (!d.canSwitch)
            return
        DialogHost.show(transmitterPicker, switchButton, {model: d.transmitters})
    }

    function refresh() {
        spin.restart()
        Remotes.refresh(d.buildingId)
    }

    // The add flow of the transmitter's kind, from a fresh remote.
    function addRemote() {
        if (!d.item || Remotes.guest())
            return
        var remote = Remotes.newRemote(d.buildingId, d.item.itemId, Loc.s.remoteListNew)
        if (remote === "") {
            Snackbars.show(Loc.s.remoteListAdd, Loc.s.remoteListAddLater)
            return
        }
        var start = {buildingId: d.buildingId, remoteJson: remote, transmitter: d.item}
        if (d.radio)
            d.adding.addRadio(start)
        else
            d.adding.addInfrared(start)
    }

    objectName: "universalRemoteDialog"

    Component.onCompleted: {
        if (!d.item && d.buildingId > 0) {
            var first = Remotes.firstTransmitter(d.buildingId)
            if (first > 0)
                d.item = ItemObjects.forItem(d.buildingId, first)
        }
        d.shownVersion = Remotes.openList(d.buildingId)
    }

    Timer {
        id: follow
        objectName: "remoteListTimer"
        interval: 2000
        repeat: true
        running: d.opened
        onTriggered: d.followLibrary()
    }

    actions: [
        ToolButton {
            id: switchButton
            objectName: "remoteListSwitch"
            visible: d.canSwitch
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            // the arrow points down
            rotation: 90
            icon.source: Pictures.icon("RightArrow", Theme.textColor)
            icon.color: "transparent"
            icon.width: Metrics.iconBox
            icon.height: Metrics.iconBox
            onClicked: d.pickTransmitter()
        },
        ToolButton {
            id: refreshButton
            objectName: "remoteListRefresh"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            icon.source: Pictures.icon("Autorenew", Theme.textColor)
            icon.color: "transparent"
            icon.width: Metrics.iconBox
            icon.height: Metrics.iconBox
            onClicked: d.refresh()
            RotationAnimator on rotation {
                id: spin
                running: false
                from: 0
                to: 360
                duration: 1500
            }
        },
        ToolButton {
            id: addButton
            objectName: "remoteListAdd"
            visible: !Remotes.guest()
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            icon.source: Pictures.icon("Plus", Theme.textColor)
            icon.color: "transparent"
            icon.width: Metrics.iconBox
            icon.height: Metrics.iconBox
            onClicked: d.addRemote()
        }
    ]

    content: GridView {
        id: grid
        objectName: "remoteGrid"
        readonly property int columns: width < 450 ? 2 : 4
        clip: true
        cellWidth: width / columns
        cellHeight: cellWidth
        boundsBehavior: Flickable.DragOverBounds
        model: d.remotes
        delegate: Item {
            id: cell
            required property var remote
            width: grid.cellWidth
            height: grid.cellHeight
            RemoteTile {
                anchors.fill: parent
                anchors.margins: Metrics.spacing / 2
                remote: cell.remote
                transmitter: d.item
                dialogs: d.remoteDialogs
            }
        }
    }
}
