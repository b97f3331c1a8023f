import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// Route "/buildingManager": the building-structure editor of the chosen
// building (Persian in every language, right to left). Three tabs: floors,
// regions, items; the sync button fetches the account again and shows the
// server's structure; the back arrow opens a fresh building page.
// Opened from the building settings: Auth's chosen building, then
//   Router.push("/buildingManager")
Page {
    id: page
    objectName: "BuildingManagerPage"
    property string route: "/buildingManager"
    property int tab: 0
    // Auth's chosen building unless given.
    property alias buildingId: structure.buildingId
    readonly property StructureEditorModel editor: structure
    readonly property string tabWord: tab === 0 ? Loc.s.structureFloor
                                      : tab === 1 ? Loc.s.structureRegion : Loc.s.structureItem
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    StructureEditorModel { id: structure }

    background: Rectangle { color: Theme.buildingBackground }

    header: ToolBar {
        objectName: "structureBar"
        background: Rectangle { color: Theme.appBarColor }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "structureBack"
                Layout.preferredWidth: Metrics.dialogButton
                Layout.preferredHeight: Metrics.dialogButton
                contentItem: Item {
                    ToolkitIcon {
                        anchors.centerIn: parent
                        name: "arrowBack"
                        size: Metrics.iconMedium
                        color: Theme.textColor
                    }
                }
                onClicked: structure.leave()
            }
            Label {
                objectName: "structureTitle"
                Layout.fillWidth: true
                text: Loc.s.structureEditPrefix + page.tabWord + Loc.s.structureEditSuffix
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "structureSync"
                Layout.preferredWidth: Metrics.dialogButton
                Layout.preferredHeight: Metrics.dialogButton
                contentItem: Item {
                    Picture {
                        id: syncPicture
                        anchors.centerIn: parent
                        name: "Reload"
                        size: Metrics.iconButton
                        color: Theme.textColor
                        RotationAnimator on rotation {
                            id: turn
                            running: false
                            from: 0
                            to: 360
                            duration: 1500
                        }
                    }
                }
                onClicked: {
                    turn.stop()
                    syncPicture.rotation = 0
                    turn.start()
                    structure.refresh()
                }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: page.tab
        FloorPage { editor: structure }
        RegionPage { editor: structure }
        ItemPage { editor: structure }
    }

    component TabEntry: TabButton {
        id: entry
        property string word
        property string picture
        property int position
        objectName: "structureTab" + position
        contentItem: Column {
            spacing: Metrics.gapTiny
            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                name: entry.picture
                size: Metrics.iconBox
                color: page.tab === entry.position ? Theme.accent : Theme.muted
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: entry.word
                color: page.tab === entry.position ? Theme.accent : Theme.muted
                font.pixelSize: Metrics.fontSmall
            }
        }
    }

    footer: TabBar {
        objectName: "structureTabs"
        background: Rectangle { color: Theme.appBarColor }
        currentIndex: page.tab
        onCurrentIndexChanged: page.tab = currentIndex
        TabEntry { position: 0; word: Loc.s.structureFloor; picture: "Building" }
        TabEntry { position: 1; word: Loc.s.structureRegion; picture: "Floor" }
        TabEntry { position: 2; word: Loc.s.structureItem; picture: "LampOn" }
    }
}
