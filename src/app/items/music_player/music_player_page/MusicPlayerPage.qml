import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Route "/musicPlayer": one zone's music. The app bar holds the back arrow,
// the zone's name (a press picks another zone), the storage button (a press
// picks the storage), the zone board's link, the upload mark and the
// commands: four buttons in a page wider than 500 px, else one "More" menu
// (Bluetooth for administrators only). The storage's view fills the page;
// over its bottom lie the play bar (while the zone names a song) and the
// storage's tab bar (none for the SD card): stacked under 800 px, side by
// side from 800 px. Only the tab bar changes the tab.
//   Router.push("/musicPlayer", {buildingId: 1, itemId: 112})   // itemId 0: the last zone, else the first
Page {
    id: page
    objectName: "MusicPlayerPage"
    property string route: "/musicPlayer"
    property alias buildingId: music.buildingId
    property alias itemId: music.itemId
    readonly property MusicPage music: music
    readonly property alias moreMenu: moreMenu
    readonly property bool wide: music.wideBar(width)
    readonly property bool narrow: music.narrow(width)
    readonly property bool hasTabs: music.tabIcons.length > 0
    // The storage views made now; one at a time.
    readonly property MusicServerView serverView: bodyLoader.item as MusicServerView
    // What the bars cover of the storage's view, which lies under them: the
    // views keep their controls clear of the header and let their scroll end
    // above the bottom strip.
    readonly property real coveredTop: bar.height
    readonly property real coveredBottom: page.height - strip.y
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    MusicPage { id: music }

    // A rounded button of the app bar with one picture.
    component BarButton: AbstractButton {
        id: barButton
        property string picture
        property color face: Theme.surfaceRaised
        property color pictureColor: Theme.textColor
        implicitWidth: Metrics.iconMedium + 2 * Metrics.spacing
        implicitHeight: Metrics.iconMedium + 2 * Metrics.gapThin
        focusPolicy: Qt.TabFocus
        background: Rectangle {
            radius: Metrics.radiusMedium
            color: barButton.face
            border.width: barButton.visualFocus ? Metrics.outlineWide : 0
            border.color: Theme.accent
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.scrim
                opacity: barButton.pressed ? 0.2 : 0
            }
        }
        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                name: barButton.picture
                size: Metrics.iconMedium
                color: barButton.pictureColor
            }
        }
    }

    background: Rectangle { color: Theme.buildingBackground }

    // What the bar opens.
    ZoneSoundOpeners {
        id: sound
        opener: bar
    }
    Component {
        id: storagePicker
        PickerDialog {
            objectName: "musicStoragePicker"
            title: Loc.s.musicSelectStorage
            onSelected: (key, row) => music.chooseStorage(Number(key))
        }
    }
    Component {
        id: playerPicker
        PickerDialog {
            objectName: "musicPlayerPicker"
            title: Loc.s.musicSelectPlayer
            onSelected: (key, row) => music.choosePlayer(Number(key))
        }
    }
    Component {
        id: renameDialog
        RenameDialog {
            title: Loc.s.musicRenameTitle
            minLength: 0
            onResult: text => music.rename(text)
        }
    }
    Component {
        id: helpDialog
        HelpDialog {}
    }

    function pickStorage() {
        return DialogHost.show(storagePicker, bar, {model: music.storageChoices()})
    }
    function pickPlayer() {
        return DialogHost.show(playerPicker, bar, {model: music.players})
    }
    function run(command) {
        if (command === "rename")
            return DialogHost.show(renameDialog, bar, {text: music.playerName})
        if (command === "volume")
            return sound.openVolume(music.buildingId, music.itemId)
        if (command === "bluetooth")
            return sound.openBluetooth(music.buildingId, music.itemId)
        if (command === "help")
            HelpPages.showHelp("music", function(entries) {
                DialogHost.show(helpDialog, bar, {tag: "music", entries: entries})
            })
        return null
    }
    function openMore() { moreMenu.popup(moreButton, 0, moreButton.height) }
    // A category chosen in the now-playing dialog: the catalogue's search tab.
    function search(text) {
        if (music.storage !== 0)
            return
        music.selectTab(4)
        if (page.serverView)
            page.serverView.search(text)
    }

    // The storage's view, under the bars.
    Loader {
        id: bodyLoader
        objectName: "musicBody"
        anchors.fill: parent
        sourceComponent: music.storage === 1 ? deviceComponent : music.storage === 2 ? sdComponent : serverComponent
    }
    Component {
        id: serverComponent
        MusicServerView {
            objectName: "musicServerView"
            buildingId: music.buildingId
            itemId: music.itemId
            currentTab: music.currentTab
            topInset: page.coveredTop
            bottomInset: page.coveredBottom
            onChangeTab: (index) => music.selectTab(index)
        }
    }
    Component {
        id: deviceComponent
        MusicDeviceView {
            objectName: "musicDeviceView"
            buildingId: music.buildingId
            itemId: music.itemId
            currentTab: music.currentTab
            topInset: page.coveredTop
        }
    }
    Component {
        id: sdComponent
        MusicSdView {
            objectName: "musicSdView"
            buildingId: music.buildingId
            itemId: music.itemId
            topInset: page.coveredTop
            bottomInset: page.coveredBottom
        }
    }

    // The app bar, over the top of the view.
    Rectangle {
        id: bar
        objectName: "musicAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Metrics.musicAppBar
        color: Qt.rgba(Theme.appBarColor.r, Theme.appBarColor.g, Theme.appBarColor.b, 0.85)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Metrics.gapSmall
            anchors.rightMargin: Metrics.gapSmall
            spacing: Metrics.gapSmall

            ToolButton {
                objectName: "musicBack"
                Layout.preferredWidth: Metrics.musicAppBar
                Layout.preferredHeight: Metrics.musicAppBar
                Accessible.name: Loc.s.musicPageBack
                contentItem: Item {
                    ToolkitIcon {
                        anchors.centerIn: parent
                        name: "arrowBack"
                        size: Metrics.iconMedium
                        color: Theme.textColor
                    }
                }
                onClicked: music.back()
            }
            Button {
                objectName: "musicPlayerName"
                Layout.maximumWidth: Math.max(0, bar.width / 3)
                Layout.preferredHeight: Metrics.musicAppBar
                flat: true
                text: music.playerName
                font.pixelSize: Metrics.fontTitle
                contentItem: Label {
                    text: music.playerName
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontTitle
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: page.pickPlayer()
            }
            BarButton {
                objectName: "musicStorageButton"
                face: Theme.accent
                pictureColor: Theme.onAccent
                picture: music.storageIcon
                onClicked: page.pickStorage()
            }
            Item { Layout.fillWidth: true }

            // The shared app-bar buttons stand a pixel or three taller than
            // this bar: held to it, they neither hang below it nor push the
            // row's other buttons down.
            ConnectionStatus {
                objectName: "musicBoardLink"
                Layout.maximumHeight: Metrics.musicAppBar
                visible: music.boardId > 0
                buildingId: music.buildingId
                boardId: music.boardId
            }
            MusicUploadIndicator {
                objectName: "musicUploadIndicator"
                Layout.maximumHeight: Metrics.musicAppBar
                buildingId: music.buildingId
                itemId: music.itemId
            }
            // Wide: the commands as buttons.
            Repeater {
                model: page.wide ? music.commands : []
                delegate: BarButton {
                    id: commandButton
                    required property string modelData
                    objectName: "musicCommand_" + modelData
                    picture: music.commandIcon(modelData)
                    HoverTip { text: Loc.s[music.commandTextKey(commandButton.modelData)] }
                    onClicked: page.run(commandButton.modelData)
                }
            }
            // Narrow: one "More" menu.
            BarButton {
                id: moreButton
                objectName: "musicMore"
                visible: !page.wide
                picture: "Menu"
                HoverTip { text: Loc.s.musicPageMore }
                onClicked: page.openMore()
            }
        }
    }
    Menu {
        id: moreMenu
        objectName: "musicMoreMenu"
        // As wide as its longest entry, in the theme's colours.
        readonly property real entriesWidth: {
            var widest = 0
            for (var i = 0; i < count; ++i) {
                var entry = itemAt(i)
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth)
            }
            return widest
        }
        width: Math.min(page.width, Math.max(implicitWidth, entriesWidth + leftPadding + rightPadding))
        background: Rectangle {
            color: Theme.dialogBackground
            radius: Metrics.radius
            border.width: Metrics.hairline
            border.color: Theme.shadow
        }
        Repeater {
            model: page.wide ? [] : music.commands
            delegate: MenuItem {
                id: entry
                required property string modelData
                objectName: "musicMenu_" + modelData
                text: Loc.s[music.commandTextKey(modelData)]
                contentItem: Row {
                    spacing: Metrics.gap
                    LayoutMirroring.enabled: Loc.isRtl
                    Picture {
                        anchors.verticalCenter: parent.verticalCenter
                        name: music.commandIcon(entry.modelData)
                        size: Metrics.iconBox
                        color: Theme.textColor
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.text
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
                onTriggered: page.run(entry.modelData)
            }
        }
    }

    // The bottom strip, over the bottom of the view.
    GridLayout {
        id: strip
        objectName: "musicBottomStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Metrics.gapSmall
        columns: page.narrow ? 1 : 3
        rowSpacing: Metrics.gapSmall
        columnSpacing: Metrics.gapSmall

        // The bar's place stays in the layout and only shuts to nothing
        // without a song: a layout item that turns visible is sometimes not
        // laid out again (Qt 6.4), and the bar kept its card width.
        Item {
            Layout.fillWidth: page.narrow
            // Side by side the bars share the strip: the play bar gives way
            // to the tab bar where the window is not much wider than 800 px,
            // instead of pushing it out at the window's edge.
            Layout.preferredWidth: page.narrow ? -1
                : Math.max(0, Math.min(Metrics.musicPlayBarWide,
                                       strip.width - (page.hasTabs ? Metrics.musicTabBarWide + 2 * strip.columnSpacing : 0)))
            Layout.preferredHeight: !music.hasSong ? 0
                                    : playBar.implicitHeight > 0 ? playBar.implicitHeight : Metrics.musicTabBar
            Layout.alignment: Qt.AlignBottom
            MusicPlayBar {
                id: playBar
                objectName: "musicPlayBar"
                anchors.fill: parent
                visible: music.hasSong
                buildingId: music.buildingId
                itemId: music.itemId
                narrow: page.narrow
                onSearchRequested: text => page.search(text)
            }
        }
        Item {
            visible: !page.narrow
            Layout.fillWidth: true
        }
        Rectangle {
            id: tabCard
            objectName: "musicTabBar"
            visible: page.hasTabs
            Layout.fillWidth: page.narrow
            Layout.preferredWidth: page.narrow ? -1 : Metrics.musicTabBarWide
            Layout.preferredHeight: Metrics.musicTabBar
            Layout.alignment: Qt.AlignBottom
            radius: Metrics.radius
            color: Theme.scrim

            Row {
                id: tabs
                anchors.fill: parent
                Repeater {
                    model: music.tabIcons
                    delegate: AbstractButton {
                        id: tab
                        required property int index
                        required property string modelData
                        readonly property bool current: music.currentTab === index
                        objectName: "musicTab_" + index
                        width: tabs.width / Math.max(1, music.tabIcons.length)
                        height: tabs.height
                        focusPolicy: Qt.StrongFocus
                        activeFocusOnTab: true
                        Accessible.name: Loc.s.musicPageTab + " " + (index + 1)
                        background: Rectangle {
                            radius: Metrics.radius
                            color: Theme.onScrim
                            opacity: tab.current ? 0.18 : tab.visualFocus || tab.hovered ? 0.08 : 0
                        }
                        contentItem: Item {
                            Picture {
                                anchors.centerIn: parent
                                name: tab.modelData
                                size: Metrics.iconMedium
                                color: tab.current ? Theme.accent : Theme.onScrim
                            }
                        }
                        onClicked: music.selectTab(index)
                        Keys.onReturnPressed: music.selectTab(index)
                    }
                }
            }
        }
    }
}
