import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvel

// The support conversation of one building (TicketPage.openFor(id) first):
// bubbles grouped under day badges, newest at the bottom, older pages as the
// list reaches its top, and the answer row with picked files. Its texts are
// Persian in every language, so it reads right to left throughout. The
// messages are a keyed list: a reload that brings the same messages redraws
// nothing, a new message adds one bubble, a download redraws its own bubble.
Page {
    id: page
    objectName: "TicketConversationPage"
    signal backRequested()

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    background: Rectangle { color: Theme.buildingBackground }

    function goBack() {
        backRequested()
        if (page.StackView.view)
            page.StackView.view.pop()
    }

    header: Rectangle {
        objectName: "ticketAppBar"
        height: Metrics.barHeight
        color: Theme.appBarColor
        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Picture { name: "RightArrow"; size: Metrics.iconBox }
            onClicked: page.goBack()
        }
        Label {
            objectName: "ticketTitle"
            visible: TicketPage.showsConversation
            anchors.left: backButton.right
            anchors.verticalCenter: parent.verticalCenter
            text: Loc.s.conversationOf + TicketPage.buildingName
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        ToolButton {
            objectName: "refreshButton"
            implicitWidth: Metrics.touchButton
            implicitHeight: Metrics.touchButton
            visible: TicketPage.showsConversation
            anchors.right: parent.right
            anchors.rightMargin: Metrics.gapLarge
            anchors.verticalCenter: parent.verticalCenter
            onClicked: TicketPage.refresh()
            contentItem: Picture {
                id: refreshIcon
                name: "Reload"
                size: Metrics.iconMedium
                RotationAnimator on rotation {
                    id: turn
                    running: false
                    from: 0
                    to: 360
                    duration: 1500
                }
            }
        }
    }

    Connections {
        target: TicketPage
        function onRefreshStarted() { turn.restart() }
        function onPickedFilesAdded() { pickedRow.positionViewAtEnd() }
    }

    BusyIndicator {
        objectName: "pageProgress"
        anchors.centerIn: parent
        visible: !TicketPage.showsConversation
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        visible: TicketPage.showsConversation
        spacing: Metrics.gapNarrow

        BusyIndicator {
            objectName: "loadingIndicator"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Metrics.iconTiny
            Layout.preferredHeight: Metrics.iconTiny
            visible: TicketPage.loading
            running: visible
        }

        Label {
            objectName: "noConversationYet"
            visible: TicketPage.noTicketYet && TicketPage.entries.count === 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Loc.s.noConversationYet
            color: Theme.muted
        }

        ListView {
            id: list
            objectName: "messageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Metrics.spacing
            verticalLayoutDirection: ListView.BottomToTop
            model: TicketPage.entries
            // The top is the oldest end: reaching it asks for the page before.
            onAtYBeginningChanged: if (atYBeginning && contentHeight > height) TicketPage.loadOlder()
            delegate: Loader {
                id: entry
                required property string kind
                required property string text
                required property string time
                required property bool own
                required property string name
                required property var files
                width: ListView.view.width
                sourceComponent: entry.kind === "badge" ? badgeComponent : bubbleComponent
                Component {
                    id: bubbleComponent
                    TicketChatBubble {
                        width: list.width
                        own: entry.own
                        message: entry.text
                        time: entry.time
                        author: entry.name
                        files: entry.files
                    }
                }
                Component {
                    id: badgeComponent
                    TicketDateBadge { width: list.width; text: entry.text }
                }
            }
        }

        ListView {
            id: pickedRow
            objectName: "pickedFiles"
            visible: TicketPage.pickedFiles.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.buttonHeight
            orientation: ListView.Horizontal
            spacing: Metrics.gapNarrow
            clip: true
            model: TicketPage.pickedFiles
            delegate: Rectangle {
                required property string modelData
                required property int index
                height: Metrics.chipHeight
                width: chipRow.implicitWidth + 2 * Metrics.spacing
                radius: height / 2
                color: Theme.flowMenuColor
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: Metrics.gapSmall
                    ToolButton {
                        width: Metrics.iconNav
                        height: Metrics.iconNav
                        onClicked: TicketPage.removePickedFile(index)
                        contentItem: Picture { name: "Cancel"; color: Theme.danger; size: Metrics.iconChip }
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: Theme.textColor
                    }
                }
            }
        }

        RowLayout {
            objectName: "answerRow"
            Layout.fillWidth: true
            spacing: Metrics.gapSmall
            ReadingArea {
                id: answer
                objectName: "answerField"
                Layout.fillWidth: true
                Layout.maximumHeight: Metrics.inputMaxHeight
                placeholderText: Loc.s.messageHint
                placeholderTextColor: Theme.muted
                wrapMode: TextEdit.Wrap
                color: Theme.textColor
                text: TicketPage.answerText
                onTextChanged: if (TicketPage.answerText !== text) TicketPage.answerText = text
                // Enter sends, as in a chat; Shift+Enter breaks the line.
                function sendOnEnter(event) {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false
                        return
                    }
                    event.accepted = true
                    if (!TicketPage.sending)
                        TicketPage.send()
                }
                Keys.onReturnPressed: function(event) { sendOnEnter(event) }
                Keys.onEnterPressed: function(event) { sendOnEnter(event) }
            }
            ToolButton {
                objectName: "attachButton"
                implicitWidth: Metrics.touchButton
                implicitHeight: Metrics.touchButton
                onClicked: picker.open()
                contentItem: Picture { name: "File"; size: Metrics.iconBox }
            }
            Item {
                Layout.preferredWidth: Metrics.touchButton
                Layout.preferredHeight: Metrics.touchButton
                BusyIndicator {
                    anchors.centerIn: parent
                    width: Metrics.iconTiny
                    height: Metrics.iconTiny
                    visible: TicketPage.sending
                    running: visible
                }
                ToolButton {
                    objectName: "sendButton"
                    anchors.fill: parent
                    visible: !TicketPage.sending
                    enabled: !TicketPage.sending
                    onClicked: TicketPage.send()
                    contentItem: Picture { name: "LeftArrow"; size: Metrics.iconBox }
                }
            }
        }
    }

    FileDialog {
        id: picker
        fileMode: FileDialog.OpenFiles
        onAccepted: TicketPage.pickFiles(selectedFiles)
    }
}
