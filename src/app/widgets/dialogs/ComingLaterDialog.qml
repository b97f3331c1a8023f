import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Stands in for a dialog that a later version brings (the boards, guests,
// scenes, programs, alarm, music, remotes, building settings, finding a board,
// the package manager): its title, its picture and one line saying what it
// will hold. Closed by its close button, Escape or a tap outside.
//   Component { id: comingLater; ComingLaterDialog {} }
//   DialogHost.show(comingLater, anItem, {titleKey: "flowMenuScenarios",
//                                        textKey: "laterScenarios", picture: "Scenario"})
BaseDialogStructure {
    id: d
    // Keys of the text table.
    property string titleKey
    property string textKey
    property string picture

    objectName: "comingLaterDialog"
    title: titleKey.length > 0 ? Loc.s[titleKey] : ""
    sizeRow: DialogSizes.ComingLater

    ColumnLayout {
        width: parent.width
        spacing: Metrics.padding

        Item { Layout.preferredHeight: Metrics.spacing }
        Picture {
            Layout.alignment: Qt.AlignHCenter
            name: d.picture
            color: Theme.muted
            size: Metrics.iconLarge
            visible: d.picture.length > 0
        }
        Label {
            objectName: "comingLaterText"
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.padding
            Layout.rightMargin: Metrics.padding
            Layout.bottomMargin: Metrics.padding
            text: d.textKey.length > 0 ? Loc.s[d.textKey] : ""
            color: Theme.textColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Metrics.fontBody
        }
    }
}
