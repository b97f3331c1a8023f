import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// What a zone plays, large: the picture, the online song's categories (a tap
// searches the catalogue for one), its download to the board, like and
// playlists, the name and artist, seeking, the play mode, previous,
// play/pause, next, the volume and the zone's sound and synchronised-playing
// settings. While it is open and the zone plays, the zone is asked for its
// progress once a second. A press beside it leaves it open.
//   Component { id: nowPlaying; MusicPlayingDialog { onSearchRequested: text => ... } }
//   DialogHost.show(nowPlaying, bar, {buildingId: 1, itemId: 112, origin: bar})
HeroDialogRoute {
    id: d
    property alias buildingId: playing.buildingId
    property alias itemId: playing.itemId
    readonly property alias playing: playing
    readonly property bool landscape: windowWidth > windowHeight
    // A category was chosen: the dialog has closed, the catalogue searches it.
    signal searchRequested(string text)

    objectName: "musicPlayingDialog"
    title: playing.playerName
    sizeRow: DialogSizes.MusicPlaying
    backgroundPicture: backdrop.source

    MusicPlaying {
        id: playing
        open: d.opened
        onArtistFound: record => d.openInstead("MusicArtistDialog",
                                               {buildingId: playing.buildingId, itemId: playing.itemId, record: record})
    }
    ZoneSoundOpeners { id: sound; opener: d.contentItemArea }
    // The online song's picture, faint behind the whole dialog.
    NetworkImageLoader { id: backdrop; url: playing.coverUrl }

    // The dialogs that replace this one open over what opened it, by their
    // type name: made from a Component of this dialog they would live in its
    // context, which goes when it has closed, and break on their own close.
    // (The artist's dialog could not be named as a type here anyway: it shows
    // the play bar, which opens this dialog, and Qt's type loader never
    // returns from such a ring of types.)
    function openInstead(type: string, properties) {
        const over = d.origin !== null ? d.origin : d.contentItemArea
        d.close()
        DialogHost.showType(type, over, properties)
    }

    component IconKey: ToolButton {
        id: key
        property string picture
        property color tint: Theme.textColor
        property real pictureSize: Metrics.iconMedium
        property string tip
        implicitWidth: pictureSize + 2 * Metrics.gapCompact
        implicitHeight: implicitWidth
        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                name: key.picture
                color: key.tint
                opacity: key.enabled ? 1 : 0.4
                size: key.pictureSize
            }
        }
        HoverTip { text: key.tip }
    }
    component SoundKey: IconKey {
        objectName: "musicPlayingSound"
        picture: "Equalizer"
        pictureSize: Metrics.iconNav
        tip: Loc.s.musicPlayingSoundSettings
        onClicked: sound.openVolume(playing.buildingId, playing.itemId)
    }

    GridLayout {
        id: halves
        // The two parts share the room equally.
        readonly property real partWidth: d.landscape ? (width - columnSpacing) / 2 : width
        readonly property real partHeight: d.landscape ? height : (height - rowSpacing) / 2
        anchors.fill: parent
        anchors.margins: Metrics.gap
        columns: d.landscape ? 2 : 1
        columnSpacing: Metrics.gapLarge
        rowSpacing: Metrics.gap
        LayoutMirroring.enabled: false

        // The picture with what belongs to the song.
        ColumnLayout {
            objectName: "musicPlayingTop"
            Layout.preferredWidth: halves.partWidth
            Layout.preferredHeight: halves.partHeight
            Layout.maximumWidth: halves.partWidth
            Layout.maximumHeight: halves.partHeight
            spacing: Metrics.gapCompact

            Rectangle {
                objectName: "musicPlayingFollowing"
                visible: playing.following
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: following.implicitWidth + 2 * Metrics.gap
                implicitHeight: following.implicitHeight + 2 * Metrics.gapCompact
                radius: Metrics.radiusButton
                color: Theme.accent
                Label {
                    id: following
                    anchors.centerIn: parent
                    text: Loc.s.musicPlayingSyncedIn + " " + playing.followedName
                    textFormat: Text.PlainText
                    color: Theme.onAccent
                    font.pixelSize: Metrics.fontBody
                }
            }
            DialogStyledButton {
                objectName: "musicPlayingSync"
                visible: playing.syncOffered
                Layout.alignment: Qt.AlignHCenter
                text: Loc.s.zoneSyncTitle
                onClicked: sound.openSync(playing.buildingId, playing.itemId)
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Metrics.iconLarge
                MusicCover {
                    id: bigCover
                    objectName: "musicPlayingCover"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height)
                    height: width
                    url: playing.coverUrl
                    picture: playing.tagPicture
                    fallback: playing.coverPicture
                    radius: Metrics.radiusSwatch
                }
                // An online song's picture fades out towards the controls.
                Rectangle {
                    visible: playing.online
                    anchors.fill: bigCover
                    radius: bigCover.radius
                    gradient: Gradient {
                        GradientStop { position: 0.5; color: Qt.rgba(Theme.dialogBackground.r, Theme.dialogBackground.g, Theme.dialogBackground.b, 0) }
                        GradientStop { position: 1.0; color: Theme.dialogBackground }
                    }
                }
            }
            Flow {
                objectName: "musicPlayingCategories"
                visible: playing.categories.count > 0
                Layout.fillWidth: true
                spacing: Metrics.gapSmall
                LayoutMirroring.enabled: true
                Repeater {
                    model: playing.categories
                    delegate: ToolButton {
                        required property string name
                        objectName: "musicPlayingCategory"
                        text: name + " #"
                        font.pixelSize: Metrics.fontSmall
                        onClicked: {
                            const chosen = name
                            d.close()
                            d.searchRequested(chosen)
                        }
                    }
                }
            }
            RowLayout {
                visible: !playing.following && playing.online
                Layout.alignment: Qt.AlignHCenter
                spacing: Metrics.gap
                IconKey {
                    objectName: "musicPlayingDownload"
                    picture: playing.downloadProgress === 100 ? "Checked" : "Download"
                    tint: playing.downloadProgress === 100 ? Theme.success : Theme.accent
                    enabled: playing.canDownload
                    tip: Loc.s.musicPlayingDownload
                    onClicked: playing.download()
                }
                IconKey {
                    objectName: "musicPlayingLike"
                    visible: playing.canLike
                    picture: playing.liked ? "Heart" : "HeartOutline"
                    tint: playing.liked ? Theme.danger : Theme.textColor
                    enabled: !playing.liking
                    tip: Loc.s.musicPlayingLike
                    onClicked: playing.like()
                }
                IconKey {
                    objectName: "musicPlayingAddToPlaylist"
                    visible: playing.canLike
                    picture: "PlaylistAdd"
                    tip: Loc.s.musicPlayingAddToPlaylist
                    onClicked: d.openInstead("MusicSongPlaylistsDialog", {buildingId: playing.buildingId,
                                                               itemId: playing.itemId, record: playing.record})
                }
            }
            ProgressBar {
                objectName: "musicPlayingDownloadBar"
                visible: playing.downloadProgress >= 0
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Metrics.dialogPictureSmall
                Layout.preferredHeight: Metrics.gapCompact
                from: 0
                to: 100
                value: playing.downloadProgress
            }
        }

        // The name, seeking, the controls and the volume.
        ColumnLayout {
            objectName: "musicPlayingLower"
            Layout.preferredWidth: halves.partWidth
            Layout.preferredHeight: halves.partHeight
            Layout.maximumWidth: halves.partWidth
            Layout.maximumHeight: halves.partHeight
            spacing: Metrics.gap

            Item { Layout.fillHeight: true }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: parent.width
                spacing: 0
                LayoutMirroring.enabled: true
                Label {
                    objectName: "musicPlayingName"
                    Layout.maximumWidth: d.width * 0.6
                    text: playing.songName.length > 0 ? playing.songName : Loc.s.musicPlayingNothing
                    textFormat: Text.PlainText
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                    elide: Text.ElideRight
                }
                Label {
                    visible: artistButton.shown
                    text: " - "
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontLarge
                }
                BusyIndicator {
                    objectName: "musicPlayingArtistLoading"
                    visible: playing.loadingArtist && artistButton.shown
                    running: visible
                    Layout.preferredWidth: Metrics.iconBox
                    Layout.preferredHeight: Metrics.iconBox
                }
                ToolButton {
                    id: artistButton
                    readonly property bool shown: playing.hasSong && playing.transportShown && !playing.following
                    objectName: "musicPlayingArtist"
                    visible: shown && !playing.loadingArtist
                    text: playing.artist
                    font.pixelSize: Metrics.fontLarge
                    enabled: Object.keys(playing.artistRecord).length > 0
                    onClicked: playing.findArtist()
                }
            }
            Slider {
                id: seek
                objectName: "musicPlayingSeek"
                visible: playing.transportShown && !playing.following
                Layout.fillWidth: true
                from: 0
                to: 1000
                stepSize: 1
                value: playing.progress
                onMoved: {
                    if (pressed)
                        playing.drag(Math.floor(value))
                    else
                        playing.seek(Math.floor(value))
                }
                onPressedChanged: if (!pressed) playing.seek(Math.floor(value))
            }
            RowLayout {
                objectName: "musicPlayingControls"
                visible: playing.transportShown
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: Math.min(d.width, Metrics.cardMaxWidth)
                spacing: Metrics.gap
                // Left to right in every language, its keys too, and so
                // reached by Tab.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                IconKey {
                    objectName: "musicPlayingMode"
                    picture: playing.playModePicture
                    pictureSize: Metrics.iconNav
                    enabled: !playing.following
                    tip: Loc.s.musicPlayingMode
                    onClicked: playing.cyclePlayMode()
                }
                MusicTransport {
                    Layout.fillWidth: false
                    zone: playing
                    size: Metrics.iconMedium
                    mainSize: Metrics.iconLarge
                }
                SoundKey {}
            }
            RowLayout {
                objectName: "musicPlayingVolumeRow"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: Metrics.dialogPictureCompact
                spacing: Metrics.gapSmall
                LayoutMirroring.enabled: false
                Picture { name: "VolumeHigh"; size: Metrics.iconBox }
                Slider {
                    objectName: "musicPlayingVolume"
                    Layout.fillWidth: true
                    from: 0
                    to: 60
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: playing.volumePosition
                    onMoved: playing.setVolume(Math.round(value))
                }
                SoundKey { visible: playing.source === 3 }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
