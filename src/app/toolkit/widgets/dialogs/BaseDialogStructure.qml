import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// The frame of every dialog: a rounded panel over the blurred page, a header
// row (close button, right bar, title, left bar in the reading direction) and
// the dialog's own content below. The dark panel lets a trace of the blurred
// page through; the light one is opaque, since light tiles and the plan read
// through a light panel as sharply as the dialog's own controls.
//
//   BaseDialogStructure {
//       title: Loc.s.selectTime
//       sizeRow: DialogSizes.MultiMeter       // its row of the dialog size table
//       portraitSize: Qt.size(Metrics.padWidth, Metrics.padHeight) // or a size of
//       landscapeSize: portraitSize           // its own per orientation, from Metrics
//       leftBar: [ Button { text: "Ok" } ]     // optional header controls (end side)
//       rightBar: [ ... ]                      // optional, beside the close button
//       onClosedByButton: ...                  // only after the close button
//       Label { text: "content" }              // the content (fills the rest)
//   }
//   // open it with open(), or declare it in a Component and
//   // DialogHost.show(thatComponent, anItem, {...})
//
// The size follows the whole window (DialogRules.frameSize): the row's
// frame for the window's orientation, else the size given for it, else the
// shared frame; a height of 0 is as high as the content. Answers of a
// dialog go through answer(): the dialog closes first, then the callback runs,
// so the callback may open the next dialog at once. A dialog opened through
// DialogHost is deleted once closed. Escape closes it, as the close button
// does but without closedByButton; the backdrop is ModalPopup's ModalScrim.
ModalPopup {
    id: dialog

    // Left unset, a size is invalid: not given.
    property size landscapeSize
    property size portraitSize
    property int sizeRow: DialogSizes.Shared
    property string title
    property list<Item> leftBar
    property list<Item> rightBar
    property bool closeButton: true
    property bool fullScreen: false
    property url backgroundPicture
    property color borderColor: Theme.outline
    // The panel colour is taken once, when the frame is made.
    readonly property color panelColor: panelAtCreation
    property color panelAtCreation: "transparent"
    Component.onCompleted: panelAtCreation = Theme.dialogBackground
    default property alias child: contentArea.data
    readonly property Item contentItemArea: contentArea

    // The window the dialog sizes itself from.
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property size windowSize: Qt.size(windowWidth, windowHeight)
    readonly property size ruleSize: DialogRules.frameSize(windowSize, portraitSize, landscapeSize, sizeRow)
    // Only a frame without a height of its own asks its content how high it
    // is: content that fills the frame would otherwise size the frame that
    // sizes it. A size worked out from a window that is gone (0 high while
    // the page under the dialog is taken down) is no such request.
    readonly property bool heightFromContent: !fullScreen && windowHeight > 0 && !(ruleSize.height > 0)

    // After the close button has closed the dialog (and never otherwise).
    signal closedByButton()

    // Closes, then runs the callback with the value.
    function answer(callback, value) {
        close()
        if (callback)
            callback(value)
    }

    objectName: "baseDialogStructure"
    parent: Overlay.overlay
    padding: 0

    width: fullScreen ? windowWidth : Math.min(ruleSize.width, Math.max(0, windowWidth - 2 * Metrics.padding))
    height: fullScreen ? windowHeight
                       : Math.min(heightFromContent ? implicitHeight : ruleSize.height,
                                  Math.max(0, windowHeight - 2 * DialogRules.frameTopInset))
    x: Math.round((windowWidth - width) / 2)
    y: Math.round((windowHeight - height) / 2)

    background: Rectangle {
        objectName: "dialogPanel"
        color: Qt.rgba(dialog.panelColor.r, dialog.panelColor.g, dialog.panelColor.b, Theme.isDark ? 0.7 : 1)
        radius: dialog.fullScreen ? 0 : Metrics.radius
        border.width: Metrics.outlineWide
        border.color: dialog.borderColor

        Rectangle {
            visible: String(dialog.backgroundPicture).length > 0
            anchors.fill: parent
            radius: parent.radius
            color: Theme.scrim
            clip: true
            Image {
                anchors.fill: parent
                source: dialog.backgroundPicture
                fillMode: Image.PreserveAspectCrop
                opacity: 0.3
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        LayoutMirroring.enabled: Loc.isRtl
        LayoutMirroring.childrenInherit: true

        RowLayout {
            id: header
            objectName: "dialogHeader"
            Layout.fillWidth: true
            spacing: 0

            ToolButton {
                id: closeBtn
                objectName: "dialogCloseButton"
                visible: dialog.closeButton
                Layout.preferredWidth: Metrics.dialogButton
                Layout.preferredHeight: Metrics.dialogButton
                contentItem: Item {
                    Rectangle {
                        anchors.centerIn: parent; width: Metrics.iconCompact; height: Metrics.iconStroke; radius: 1
                        rotation: 45; color: Theme.textColor
                    }
                    Rectangle {
                        anchors.centerIn: parent; width: Metrics.iconCompact; height: Metrics.iconStroke; radius: 1
                        rotation: -45; color: Theme.textColor
                    }
                }
                onClicked: {
                    dialog.close()
                    dialog.closedByButton()
                }
            }
            // Each bar is a Row (its controls keep their own sizes) inside a
            // layout of its own: a Row learns its width only when it places
            // the controls it is handed, after the header was laid out, and
            // the header did not lay itself out again for it; the bar was
            // left at the header's start, over the close button and the
            // title.
            RowLayout {
                visible: dialog.rightBar.length > 0
                Layout.alignment: Qt.AlignVCenter
                Row {
                    id: rightBarRow
                    objectName: "dialogRightBar"
                    children: dialog.rightBar
                }
            }
            Label {
                id: titleLabel
                objectName: "dialogTitle"
                Layout.fillWidth: true
                Layout.margins: Metrics.gapDialog
                // A single space keeps the header one line high without a title.
                text: dialog.title.length > 0 ? dialog.title : " "
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Metrics.fontFitFloor
                elide: Text.ElideNone
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
            }
            RowLayout {
                visible: dialog.leftBar.length > 0
                Layout.alignment: Qt.AlignVCenter
                Row {
                    id: leftBarRow
                    objectName: "dialogLeftBar"
                    children: dialog.leftBar
                }
            }
        }

        Item {
            id: contentArea
            objectName: "dialogContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: dialog.heightFromContent ? childrenRect.height : 0
            clip: true

            Rectangle {
                visible: String(dialog.backgroundPicture).length > 0
                anchors.fill: parent
                radius: Metrics.radius
                color: Theme.scrim
                z: -1
            }
        }
    }
}
