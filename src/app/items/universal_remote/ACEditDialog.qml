import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The name and region of an air-conditioner remote (its codes are learned
// elsewhere). Works on a copy: the done button stores it, closing otherwise
// leaves the library as it was.
//   Component { id: acEditor; ACEditDialog {} }
//   DialogHost.show(acEditor, opener, {buildingId: 1, remoteId: "3100009"})
BaseDialogStructure {
    id: d

    Component {
        id: renamer
        RenameDialog {
            text: d.session.name
            title: Loc.s.remoteAcRename
            minLength: 0
            onResult: name => d.session.rename(name)
        }
    }
    Component {
        id: regionPicker
        PickerDialog {
            title: Loc.s.remoteSelectRegion
            model: d.session.regions()
            onSelected: regionId => d.session.setRegion(Number(regionId))
        }
    }
    property int buildingId
    property string remoteId
    readonly property alias session: session

    objectName: "acEditDialog"
    title: Loc.s.remoteAcEdit + " " + session.name
    sizeRow: DialogSizes.AcEdit
    leftBar: [
        Button {
            objectName: "acEditDone"
            flat: true
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            onClicked: {
                if (session.save())
                    d.close()
            }
        }
    ]

    RemoteEditorSession {
        id: session
        buildingId: d.buildingId
        remoteId: d.remoteId
    }
    Component.onCompleted: session.begin()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing
        AbstractButton {
            id: nameButton
            objectName: "acEditName"
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.boxMedium
            text: Loc.s.remoteAcName + " : " + session.name
            background: Rectangle {
                radius: Metrics.radius
                color: nameButton.pressed ? Theme.divider : "transparent"
            }
            contentItem: Label {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Metrics.fontBody
                color: Theme.textColor
                text: nameButton.text
            }
            onClicked: DialogHost.show(renamer, nameButton)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.rowHeight + Metrics.spacing * 2
            radius: Metrics.radius
            color: Theme.surfaceRaised
            RowLayout {
                anchors.fill: parent
                anchors.margins: Metrics.spacing
                spacing: Metrics.spacing
                Label {
                    font.pixelSize: Metrics.fontBody
                    color: Theme.textColor
                    text: Loc.s.remoteSelectRegion + " : "
                }
                DialogStyledButton {
                    id: regionButton
                    objectName: "acEditRegion"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // A deleted region is named as such rather than left blank.
                    text: session.regionName !== "" ? session.regionName : Loc.s.remoteNoRegion
                    onClicked: DialogHost.show(regionPicker, regionButton)
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
