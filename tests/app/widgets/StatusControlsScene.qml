import QtQuick
import Quorvel

// Every status control once, for the render check: the main board's badge,
// the badge of a board on a mobile network (bars), a badge with a given mode,
// the broker icon, lone signal bars, a title-bar button with and without an
// action, the version and a network picture that falls back.
Rectangle {
    width: 560
    height: 160
    color: Theme.buildingBackground
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Row {
        objectName: "statusRow"
        x: 16
        y: 16
        spacing: 12
        ConnectionStatus { objectName: "mainBadge"; buildingId: 7 }
        ConnectionStatus { objectName: "mobileBadge"; buildingId: 7; boardId: 4 }
        ConnectionStatus { objectName: "wireBadge"; buildingId: 7; mode: 2 }
        ServerConnectionStatus { objectName: "brokerIcon" }
        SignalBars { objectName: "loneBars"; level: 16 }
    }
    Row {
        x: 16
        y: 90
        spacing: 12
        AppbarButton {
            objectName: "activeButton"
            action: function() {}
            Picture { name: "Music"; size: 24 }
        }
        AppbarButton {
            objectName: "idleButton"
            Picture { name: "Music"; size: 24 }
        }
        VersionWidget { objectName: "version" }
        NetworkImageIO {
            objectName: "coverPicture"
            width: 48
            height: 48
            url: "file:///nowhere.png"
            defaultImage: "MusicDefault"
        }
    }
}
