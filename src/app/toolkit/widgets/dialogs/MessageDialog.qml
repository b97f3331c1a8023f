import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel.toolkit

// The server's messages, one at a time (texts Persian in every language).
//   MessageDialog { messageId: -1 }      // every message not hidden; open()
//   Component { id: messageDialog; MessageDialog {} }
//   DialogHost.show(messageDialog, anItem, {messageId: id, dismissOnTapOutside: true})
// "Next" hides the message on screen when its box is ticked and shows the
// next one; there is no way back. Every closing (the close button, Escape, a
// tap outside where allowed) hides the message on screen the same way and
// marks that a messages dialog has closed in this run.
BaseDialogStructure {
    id: d
    property int messageId: -1
    // The building list keeps it open on a tap outside; the inbox does not.
    property bool dismissOnTapOutside: false
    readonly property alias messages: messageState

    objectName: "messageDialog"
    title: Loc.s.messagesTitle
    closePolicy: dismissOnTapOutside ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.CloseOnEscape
    sizeRow: DialogSizes.Message

    onAboutToShow: {
        messageState.open(messageId)
        scroller.contentY = 0
    }
    onClosed: messageState.close()

    leftBar: [
        DialogStyledButton {
            objectName: "messageNext"
            visible: messageState.hasNext
            text: Loc.s.messageNext
            onClicked: {
                messageState.next()
                scroller.contentY = 0
            }
        }
    ]

    MessageDialogModel { id: messageState }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "messageScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * Metrics.gap
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: Metrics.gap
                y: Metrics.gap
                width: scroller.width - 2 * Metrics.gap

                Item {
                    id: pictureBox
                    objectName: "messagePictureBox"
                    visible: messageState.hasPicture
                    width: Metrics.padWidth
                    height: Metrics.padWidth
                    anchors.horizontalCenter: parent.horizontalCenter

                    Image {
                        id: picture
                        objectName: "messagePicture"
                        anchors.fill: parent
                        source: messageState.picture
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                        // A picture of any size from the server is decoded no
                        // larger than the box needs.
                        sourceSize.width: 2 * Metrics.padWidth
                        sourceSize.height: 2 * Metrics.padWidth
                        visible: false
                    }
                    Rectangle {
                        id: corners
                        anchors.fill: parent
                        radius: Metrics.radius
                        visible: false
                    }
                    OpacityMask {
                        objectName: "messagePictureShown"
                        anchors.fill: parent
                        source: picture
                        maskSource: corners
                        visible: picture.status === Image.Ready
                    }

                    // While it loads: the fraction loaded when the size is
                    // known, a running indicator when it is not.
                    Item {
                        objectName: "messagePictureLoading"
                        anchors.fill: parent
                        visible: picture.status === Image.Loading
                        ProgressRing {
                            objectName: "messagePictureProgress"
                            anchors.centerIn: parent
                            width: Metrics.iconLarge
                            height: Metrics.iconLarge
                            visible: picture.progress > 0
                            value: picture.progress
                        }
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: Metrics.iconLarge
                            height: Metrics.iconLarge
                            visible: picture.progress <= 0
                            running: parent.visible && visible
                        }
                    }

                    // A picture that does not load shows its empty frame.
                    Rectangle {
                        objectName: "messagePictureFailed"
                        anchors.fill: parent
                        visible: picture.status === Image.Error
                        radius: Metrics.radius
                        color: "transparent"
                        border.width: Metrics.hairline
                        border.color: Theme.divider
                        Picture {
                            anchors.centerIn: parent
                            name: "Image"
                            color: Theme.muted
                            size: Metrics.iconHero
                        }
                    }
                }
                Item { width: 1; height: Metrics.gapLarge }
                Label {
                    objectName: "messageText"
                    width: parent.width
                    text: messageState.text
                    // The server's words as they are: no markup, no remote resources.
                    textFormat: Text.PlainText
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: Metrics.gapLarge }
                DialogStyledButton {
                    objectName: "messageDownload"
                    visible: messageState.isUpdate
                    anchors.horizontalCenter: parent.horizontalCenter
                    buttonStyle: Theme.simpleButtonStyle
                    text: Loc.s.download
                    onClicked: messageState.openDownload()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Metrics.gap
            spacing: Metrics.gap
            CheckBox {
                id: onceShow
                objectName: "messageOnceShow"
                padding: 0
                checked: messageState.onceShow
                onToggled: messageState.setOnceShow(checked)
            }
            Label {
                objectName: "messageOnceShowLabel"
                Layout.fillWidth: true
                text: Loc.s.dontShowMessageAgain
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                wrapMode: Text.Wrap
            }
        }
    }
}
