import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The frame of every item dialog: the item's (or group's) name as title with
// a rename button, the kind's main control, and swipeable pages of settings.
//
//   ItemDialog {
//       item: swlObject                         // an ItemObject (required)
//       // group: {id: 4, name: "Hall", buildingId: 1}   // optional: title and rename of a group
//       // members: [m1, m2]                     // with a group: the ItemObjects every command goes to
//       content: SwlView { item: d.item }        // the kind's main control
//       pages: [ ItemDialogPage { title: "..."; ItemDialogButton { ... } } ]
//       actions: [ ToolButton { ... } ]          // optional, after the rename button
//       onPageChanged: function(index) { ... }
//   }
//
// min(0.9 W, 900) wide with pages, min(0.9 W, 400) without, min(0.9 H, 1000)
// high; full screen below 600 pixels of width. Content and pages share the
// room 4 : 6, side by side when the window is wider than tall. The dialog
// registers nothing with the item: the ItemObject redraws it after reports.
BaseDialogStructure {
    id: d
    property ItemObject item
    property var group: null
    // The items the dialog's commands go to: a group's members, else the item alone.
    property var members: item ? [item] : []
    property Item content: null
    property list<Item> pages
    property list<Item> actions
    readonly property bool hasPages: pages.length > 0
    readonly property bool sideBySide: windowWidth > windowHeight
    readonly property alias currentPage: swipe.currentIndex
    signal pageChanged(int index)

    Component {
        id: renameDialog
        RenameDialog {
            title: d.group ? Loc.s.enterGroupName : Loc.s.enterItemName
            minLength: 0
            onResult: name => {
                if (d.group)
                    ItemObjects.renameGroup(d.group.buildingId, d.group.id, name)
                else if (d.item)
                    d.item.rename(name)
            }
        }
    }
    function openRename() { DialogHost.show(renameDialog, renameButton, {text: d.title}) }

    objectName: "itemDialog"
    title: group ? group.name : (item ? item.name : "")
    fullScreen: DialogRules.itemDialogFullScreen(windowSize)
    portraitSize: DialogRules.itemDialogSize(windowSize, hasPages)
    landscapeSize: DialogRules.itemDialogSize(windowSize, hasPages)

    Connections {
        target: ItemObjects
        function onGroupRenamed(groupId, name) {
            if (d.group && d.group.id === groupId) {
                var g = d.group
                g.name = name
                d.group = g
            }
        }
    }

    leftBar: [
        Row {
            ToolButton {
                id: renameButton
                objectName: "renameButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                icon.source: Pictures.icon("Pencil", Theme.textColor)
                icon.color: "transparent"
                icon.width: Metrics.iconBox
                icon.height: Metrics.iconBox
                onClicked: d.openRename()
            }
            Row {
                children: d.actions
            }
        }
    ]

    GridLayout {
        id: split
        // The content and the pages share the dialog 4 : 6 along the split
        // (the layout divides by preferred size when both fill); without
        // pages the content takes it all.
        readonly property int contentShare: d.hasPages ? 4 : 1
        readonly property int pagesShare: 6
        anchors.fill: parent
        anchors.margins: Metrics.gapNarrow
        columns: d.sideBySide ? 2 : 1
        columnSpacing: 0
        rowSpacing: 0

        Item {
            id: contentBox
            objectName: "itemDialogContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: d.sideBySide ? split.contentShare : 1
            Layout.preferredHeight: d.sideBySide ? 1 : split.contentShare
            Layout.bottomMargin: Metrics.gap
        }

        ColumnLayout {
            objectName: "itemDialogPager"
            visible: d.hasPages
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: d.sideBySide ? split.pagesShare : 1
            Layout.preferredHeight: d.sideBySide ? 1 : split.pagesShare

            PageSwiper {
                id: swipe
                objectName: "itemDialogSwipe"
                Layout.fillWidth: true
                Layout.fillHeight: true
                pages: d.pages
                // Only swipes count, not the pages being put in at the start.
                onCurrentIndexChanged: if (ready) d.pageChanged(currentIndex)
            }
            PageIndicator {
                id: indicator
                objectName: "itemDialogIndicator"
                visible: d.pages.length > 1
                Layout.alignment: Qt.AlignHCenter
                count: swipe.count
                currentIndex: swipe.currentIndex
                // A click on a dot goes to its page.
                interactive: true
                onCurrentIndexChanged: if (currentIndex !== swipe.currentIndex) swipe.currentIndex = currentIndex
                spacing: Metrics.spacing
                delegate: Rectangle {
                    implicitWidth: Metrics.iconSmall
                    implicitHeight: Metrics.iconSmall
                    radius: width / 2
                    color: index === indicator.currentIndex ? Theme.textColor : "transparent"
                    border.width: 1
                    border.color: index === indicator.currentIndex ? Theme.textColor : Theme.pageDot
                    Behavior on color { ColorAnimation { duration: 150 } }
                }
            }
        }
    }

    function placeContent() {
        if (content) {
            content.parent = contentBox
            content.anchors.fill = contentBox
        }
    }
    onContentChanged: placeContent()
    Component.onCompleted: {
        placeContent()
    }
}
