import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A question with two labelled answers, over the whole blurred window; always
// laid out right to left: the question and both buttons keep to the card's
// right edge in every language.
//   Component {
//       id: question
//       TwoButtonsDialog { onResult: which => { if (which === TwoButtonsDialog.Button1) ... } }
//   }
//   DialogHost.show(question, anItem, {text: q, button1: "ذخیره", button2: Loc.s.continue})
// A tap anywhere but on the two buttons closes it without an answer.
ModalPopup {
    id: d
    enum TwoButtons { Button1, Button2 }

    property string text
    property string button1
    property string button2
    signal result(int which)

    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property size cardSize: DialogRules.twoButtonsCardSize(Qt.size(windowWidth, windowHeight))

    function answer(which) {
        close()
        result(which)
    }

    objectName: "twoButtonsDialog"
    parent: Overlay.overlay
    padding: 0
    x: 0
    y: 0
    width: windowWidth
    height: windowHeight
    closePolicy: Popup.CloseOnEscape

    // The window behind is blurred under ModalPopup's scrim, as for every dialog.
    background: Item {}

    contentItem: Item {
        // Pinned, not mirrored: a mirrored layout would turn the right edges
        // below back into left ones.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        // Everywhere outside the two buttons: close without an answer.
        MouseArea {
            objectName: "twoButtonsBackdrop"
            anchors.fill: parent
            onClicked: d.close()
        }
        Rectangle {
            objectName: "twoButtonsCard"
            x: Metrics.gapLarge
            y: Metrics.pageMargin
            width: d.cardSize.width
            height: d.cardSize.height
            radius: Metrics.radius
            color: Theme.scrim

            Column {
                anchors.fill: parent
                anchors.margins: Metrics.spacing
                spacing: Metrics.gapNarrow
                Label {
                    objectName: "twoButtonsText"
                    width: parent.width
                    text: d.text
                    color: Theme.onScrim
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                }
                Button {
                    objectName: "twoButtonsButton1"
                    anchors.right: parent.right
                    text: d.button1
                    onClicked: d.answer(TwoButtonsDialog.Button1)
                }
                Button {
                    objectName: "twoButtonsButton2"
                    anchors.right: parent.right
                    text: d.button2
                    onClicked: d.answer(TwoButtonsDialog.Button2)
                }
            }
        }
    }
}
