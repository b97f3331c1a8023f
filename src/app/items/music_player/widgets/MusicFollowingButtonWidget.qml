import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The "Follow" / "Following" toggle of the artist and playlist dialogs. It
// shows a progress ring while busy; the caller decides what a tap while busy
// does (CatalogueFollow.toggle() ignores it) and disables it for guests.
//   CatalogueFollow { id: follow; kind: CatalogueFollow.ArtistKind; recordId: 3; following: ... }
//   MusicFollowingButtonWidget {
//       busy: follow.busy; following: follow.following; enabled: !follow.guest
//       onPressed: follow.toggle()
//   }
Item {
    id: button
    property bool busy: false
    property bool following: false

    signal pressed()

    implicitWidth: MusicCardSizes.followWidth
    implicitHeight: MusicCardSizes.followIcon + 2 * Metrics.gapSmall + MusicCardSizes.followTop

    Rectangle {
        objectName: "followFace"
        anchors.fill: parent
        anchors.topMargin: MusicCardSizes.followTop
        radius: MusicCardSizes.pillRadius
        border.width: 1
        border.color: button.following ? Theme.accent : Theme.textColor
        color: button.following ? Theme.accent : "transparent"
        opacity: button.enabled ? 1 : 0.5

        RowLayout {
            anchors.centerIn: parent
            spacing: MusicCardSizes.followGap
            ProgressRing {
                objectName: "followBusy"
                visible: button.busy
                Layout.preferredWidth: MusicCardSizes.followIcon
                Layout.preferredHeight: MusicCardSizes.followIcon
                value: 0.25
                color: button.following ? Theme.onAccent : Theme.accent
                RotationAnimator on rotation {
                    running: button.busy
                    loops: Animation.Infinite
                    from: 0
                    to: 360
                    duration: MusicCardSizes.carouselSlide
                }
            }
            Picture {
                objectName: "followIcon"
                visible: !button.busy
                name: button.following ? "Checked" : "Plus"
                size: MusicCardSizes.followIcon
                Layout.preferredWidth: MusicCardSizes.followIcon
                Layout.preferredHeight: MusicCardSizes.followIcon
                color: button.following ? Theme.onAccent : Theme.textColor
            }
            Label {
                objectName: "followText"
                text: button.following ? Loc.s.catalogueFollowing : Loc.s.catalogueFollow
                color: button.following ? Theme.onAccent : Theme.textColor
            }
        }
    }
    MouseArea {
        objectName: "followArea"
        anchors.fill: parent
        anchors.topMargin: MusicCardSizes.followTop
        enabled: button.enabled
        onClicked: button.pressed()
    }
}
