import QtQuick
import Quorvel.toolkit

// How the client reaches one board, as an icon of 30 in a title-bar button
// without an action: Wi-Fi on the local network; through the brokers the
// globe, or the signal bars when the board is on a mobile network; the tree
// by wire; the block sign when the board refuses this user; the warning
// otherwise; a key in the danger colour when the board's key cannot be
// built. Live: it follows the board's link and its reported signal. A press
// acts on nothing; pointed at or tapped, the badge says in words what it shows.
//
//   ConnectionStatus { buildingId: building.id }                 // the main board
//   ConnectionStatus { buildingId: b; boardId: d; mode: shown }  // a mode of the caller's
AppbarButton {
    id: status
    property alias buildingId: link.buildingId
    // 0: the building's main board.
    property alias boardId: link.boardId
    // A ConnectionMode index to show instead of the board's own; -1: its own.
    property alias mode: link.mode
    readonly property alias link: link
    // "wifi", "bars", "globe", "tree", "block" or "warning".
    readonly property string badge: link.badge
    // False when the board's key cannot be built: the badge shows a key in
    // the danger colour in place of the link, since no link can carry anything.
    readonly property bool keyUsable: link.keyUsable

    BoardLink { id: link }
    tip: !link.keyUsable ? Loc.s.linkKeyUnusable
         : ({wifi: Loc.s.linkLocal, bars: Loc.s.linkMobile, globe: Loc.s.linkInternet, tree: Loc.s.linkWire,
             block: Loc.s.linkBlocked})[link.badge] || Loc.s.linkNone

    Item {
        implicitWidth: Metrics.iconMedium
        implicitHeight: Metrics.iconMedium
        Picture {
            objectName: "linkPicture"
            anchors.fill: parent
            visible: link.badge !== "bars" && link.keyUsable
            name: link.picture
            size: Metrics.iconMedium
        }
        // The bars are made only for a board on a mobile network, and the
        // key's picture is loaded only when it shows: most badges are one
        // picture.
        Loader {
            objectName: "linkBars"
            x: Metrics.gapCompact
            y: Metrics.gapCompact
            active: link.badge === "bars" && link.keyUsable
            visible: active
            sourceComponent: SignalBars {
                level: link.signalLevel
            }
        }
        Picture {
            objectName: "keyProblemMark"
            anchors.fill: parent
            visible: !link.keyUsable
            name: link.keyUsable ? "" : "Key"
            color: Theme.danger
            size: Metrics.iconMedium
        }
    }
}
