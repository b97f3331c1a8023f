import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The help pages of a topic when the server offers several; a press opens
// that page in the browser and the dialog stays, so another can be opened.
// Its texts are Persian in every language.
//   HelpDialog { id: help }   help.tag = "pixel"; help.entries = [{title, uuid}]; help.open()
//   Component { id: helpDialog; HelpDialog {} }
//   DialogHost.show(helpDialog, anItem, {tag: "pixel", entries: list})
BaseDialogStructure {
    id: d
    property string tag
    property var entries: []

    objectName: "helpDialog"
    title: Loc.s.chooseFromList
    sizeRow: DialogSizes.Help

    // One item filling the frame, so the frame's height never follows its content.
    Item {
        anchors.fill: parent

        Label {
            objectName: "helpNothingToShow"
            anchors.centerIn: parent
            visible: !d.entries || d.entries.length === 0
            text: Loc.s.nothingToShow
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }

        ListView {
            objectName: "helpList"
            anchors.fill: parent
            anchors.margins: Metrics.gap
            clip: true
            visible: !!d.entries && d.entries.length > 0
            model: d.entries
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                required property var modelData
                required property int index
                width: ListView.view.width
                height: entry.implicitHeight + 2 * Metrics.gap
                DialogStyledButton {
                    id: entry
                    objectName: "helpEntry" + index
                    x: Metrics.gap
                    y: Metrics.gap
                    width: parent.width - 2 * Metrics.gap
                    padding: Metrics.gap
                    buttonStyle: Theme.simpleButtonStyle
                    text: modelData.title !== undefined ? String(modelData.title) : ""
                    contentItem: Label {
                        text: entry.text
                        // The server's title as it is: no markup, no remote resources.
                        textFormat: Text.PlainText
                        color: Theme.simpleButtonStyle.textColor
                        font.pixelSize: Metrics.fontBody
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }
                    onClicked: HelpPages.openHelpPage(String(modelData.uuid), d.tag)
                }
            }
        }
    }
}
