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
        height: 56
        color: Theme.appBarColor
        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 48
            implicitHeight: 48
            contentItem: Picture { name: "RightArrow"; size: 24 }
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
            implicitWidth: 44
            implicitHeight: 44
            visible: TicketPage.showsConversation
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            onClicked: TicketPage.refresh()
            contentItem: Picture {
                id: refreshIcon
                name: "Reload"
                size: 30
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
        anchors.margins: 8
        visible: TicketPage.showsConversation
        spacing: 6

        BusyIndicator {
            objectName: "loadingIndicator"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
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
            color: Theme.textColor36
        }

        ListView {
            id: list
            objectName: "messageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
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
            Layout.preferredHeight: 40
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            model: TicketPage.pickedFiles
            delegate: Rectangle {
                required property string modelData
                required property int index
                height: 34
                width: chipRow.implicitWidth + 16
                radius: 17
                color: Theme.flowMenuColor
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    ToolButton {
                        width: 26
                        height: 26
                        onClicked: TicketPage.removePickedFile(index)
                        contentItem: Picture { name: "Cancel"; color: Theme.danger; size: 18 }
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
            spacing: 4
            TextArea {
                id: answer
                objectName: "answerField"
                Layout.fillWidth: true
                Layout.maximumHeight: 110
                placeholderText: Loc.s.messageHint
                placeholderTextColor: Theme.textColor36
                wrapMode: TextEdit.Wrap
                color: Theme.textColor
                text: TicketPage.answerText
                onTextChanged: if (TicketPage.answerText !== text) TicketPage.answerText = text
            }
            ToolButton {
                objectName: "attachButton"
                implicitWidth: 44
                implicitHeight: 44
                onClicked: picker.open()
                contentItem: Picture { name: "File"; size: 24 }
            }
            Item {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: TicketPage.sending
                    running: visible
                }
                ToolButton {
                    objectName: "sendButton"
                    anchors.fill: parent
                    visible: !TicketPage.sending
                    enabled: !TicketPage.sending
                    onClicked: TicketPage.send()
                    contentItem: Picture { name: "LeftArrow"; size: 24 }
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
