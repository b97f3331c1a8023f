import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The alarm panel's log by Persian month: the calendar button offers the
// current month and the eleven before; the chosen month's rows of the panel
// are listed, or the hint while there are none. Its texts are Persian in
// every language.
//   Component { id: log; SecurityLogDialog { buildingId: 1; securityId: 119 } }
//   DialogHost.show(log, anItem)
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0
    property string month: ""
    property string monthName: ""

    objectName: "securityLogDialog"
    title: Loc.s.alarmLog
    sizeRow: DialogSizes.SecurityLog

    SecurityPanel {
        id: panelModel
        buildingId: d.buildingId
        securityId: d.securityId
    }
    // What the board logged since the building page asked, arming and
    // disarming a moment ago included.
    Component.onCompleted: panelModel.requestLog()

    Component {
        id: monthPicker
        PickerDialog {
            id: monthDialog
            title: Loc.s.alarmLog
            onSelected: key => {
                d.month = key
                d.monthName = monthDialog.model.labelOf(key)
                panelModel.showLog(key)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            ToolButton {
                objectName: "securityLogMonths"
                icon.source: Pictures.source("Clock")
                icon.color: Theme.textColor
                onClicked: DialogHost.show(monthPicker, d.contentItemArea, {model: panelModel.logMonths()})
            }
            Label {
                objectName: "securityLogMonth"
                text: d.monthName
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
        ListView {
            objectName: "securityLogRows"
            visible: panelModel.log.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: panelModel.log
            delegate: Label {
                required property string date
                required property bool on
                required property int index
                objectName: "securityLogRow" + index
                width: ListView.view.width
                height: Metrics.rowHeight
                verticalAlignment: Text.AlignVCenter
                text: date + "  " + (on ? Loc.s.alarmActivated : Loc.s.alarmDeactivated)
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
        Label {
            objectName: "securityLogHint"
            visible: panelModel.log.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: Loc.s.alarmLogHint
            color: Theme.muted
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
