import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// An information text with one acknowledging button.
//   Component { id: detailsDialog; DetailsDialog {} }
//   DialogHost.show(detailsDialog, anItem, {title: t, text: body})
// "Understand" closes the dialog, then emits understood(); an error in a
// handler of it is not the dialog's concern.
BaseDialogStructure {
    id: d
    property string text
    signal understood()

    objectName: "detailsDialog"
    closeButton: false
    portraitSize: DialogRules.detailsSize(windowSize)
    landscapeSize: DialogRules.detailsSize(windowSize)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        Label {
            objectName: "detailsText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: d.text
            color: Theme.textColor
            wrapMode: Text.Wrap
            font.pixelSize: Metrics.fontBody
        }
        DialogStyledButton {
            objectName: "detailsUnderstand"
            Layout.alignment: Qt.AlignHCenter
            text: Loc.s.understand
            onClicked: {
                d.close()
                try {
                    d.understood()
                } catch (e) {
                    console.warn("details dialog: " + e)
                }
            }
        }
    }
}
