import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The name prompt of the add flows: one right-to-left field; the done button
// closes the prompt and hands on the name as typed (empty allowed). Closing
// it otherwise hands nothing.
//   Component { id: naming; RemoteNameDialog { title: t; onResult: name => ... } }
//   DialogHost.show(naming, opener, {name: "TV"})
BaseDialogStructure {
    id: d
    property string name
    signal result(string name)

    objectName: "remoteNameDialog"
    sizeRow: DialogSizes.RemoteName
    leftBar: [
        Button {
            objectName: "remoteNameDone"
            flat: true
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            onClicked: {
                var name = d.name
                d.close()
                d.result(name)
            }
        }
    ]

    ReadingField {
        objectName: "remoteNameField"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Metrics.padding
        font.pixelSize: Metrics.fontLarge
        color: Theme.textColor
        text: d.name
        onTextEdited: d.name = text
    }
}
