import QtQuick
import QtQuick.Controls
import Quorvel

// Every message of the account, hidden ones too, in the account's order; a
// press opens that message in its own dialog, which a tap outside closes.
//   Component { id: inboxDialog; InboxDialog {} }
//   DialogHost.show(inboxDialog, anItem)
BaseDialogStructure {
    id: d
    readonly property alias messages: messageState

    objectName: "inboxDialog"
    title: Loc.s.inboxTitle
    sizeRow: DialogSizes.Inbox
    onAboutToShow: messageState.refresh()

    MessageDialogModel { id: messageState }

    // Over the inbox: the rows are made again when the list changes.
    Component {
        id: messageDialog
        MessageDialog { dismissOnTapOutside: true }
    }

    // One item filling the frame, so the frame's height never follows its content.
    Item {
        anchors.fill: parent

        Label {
            objectName: "inboxEmpty"
            anchors.centerIn: parent
            visible: list.count === 0
            text: Loc.s.inboxEmpty
            color: Theme.muted
            font.pixelSize: Metrics.fontBody
        }

        ListView {
            id: list
            objectName: "inboxList"
            anchors.fill: parent
            anchors.margins: Metrics.gap
            clip: true
            spacing: Metrics.gap
            model: messageState.inbox
            delegate: DialogStyledButton {
                id: message
                required property int messageId
                required property string messageText
                required property int index
                objectName: "inboxMessage" + index
                width: ListView.view.width
                // Six times as wide as high.
                height: width / 6
                buttonStyle: Theme.simpleButtonStyle
                text: messageText
                contentItem: Label {
                    text: message.messageText
                    textFormat: Text.PlainText
                    color: Theme.simpleButtonStyle.textColor
                    font.pixelSize: Metrics.fontBody
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                onClicked: DialogHost.show(messageDialog, d.contentItemArea, {messageId: message.messageId})
            }
        }
    }
}
