import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// The in-memory log of one building, oldest first, growing while it is open.
//   Component { id: loggerDialog; LoggerDialog {} }
//   DialogHost.show(loggerDialog, anItem, {buildingId: 7})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    readonly property alias rows: logs

    objectName: "loggerDialog"
    title: Loc.s.logTitle
    sizeRow: DialogSizes.Logger

    LoggerDialogModel {
        id: logs
        buildingId: d.buildingId
    }

    ListView {
        id: list
        objectName: "logList"
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        clip: true
        model: logs
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: entry
            required property string text
            required property string time
            required property int index
            objectName: "logRow" + index
            width: ListView.view.width
            height: Metrics.rowHeight + Metrics.gapCompact
            Rectangle {
                width: parent.width
                height: Metrics.rowHeight
                radius: Metrics.radiusMedium
                color: Theme.flowMenuColor
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Metrics.spacing
                    anchors.rightMargin: Metrics.spacing
                    spacing: Metrics.spacing
                    Picture {
                        name: "RightArrow"
                        rotation: 90        // pointing down
                        size: Metrics.iconBox
                        color: Theme.textColor
                    }
                    Label {
                        objectName: "logText"
                        Layout.fillWidth: true
                        text: entry.text
                        textFormat: Text.PlainText
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "logTime"
                        text: entry.time
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontSmall
                    }
                }
            }
        }
    }
}
