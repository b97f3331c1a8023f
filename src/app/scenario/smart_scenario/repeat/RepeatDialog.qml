import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// Edits a program's repetition rule on two tabs: how often within a day
// (RepeatInDayTab) and on which days (RepeatCustomTab). The opener declares
// it and hands over the rule, which every control changes at once:
//   Component {
//       id: repeatDialog
//       RepeatDialog { onDone: r => program.saveRepeat(r.toJson()) }
//   }
//   DialogHost.show(repeatDialog, button, {rule: theProgramsRule})
// The done button closes, then done(rule). The close button answers
// nothing: the changes already made stay in the rule, and the opener
// decides what becomes of them.
BaseDialogStructure {
    id: d
    property RepeatRule rule: null
    signal done(RepeatRule rule)

    objectName: "repeatDialog"
    title: Loc.s.repeatDialogTitle
    portraitSize: d.rule ? d.rule.dialogSize(windowSize) : Qt.size(-1, -1)
    landscapeSize: d.rule ? d.rule.dialogSize(windowSize) : Qt.size(-1, -1)

    leftBar: [
        ToolButton {
            objectName: "repeatDone"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "Checked"
                    color: Theme.textColor
                    size: Metrics.iconBox
                }
            }
            onClicked: {
                d.close()
                d.done(d.rule)
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapNarrow
        spacing: Metrics.gapNarrow

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            RepeatInDayTab { rule: d.rule }
            RepeatCustomTab { rule: d.rule }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabs.implicitHeight
            radius: Metrics.radiusSmall
            color: Theme.surfaceRaised
            TabBar {
                id: tabs
                objectName: "repeatTabs"
                anchors.fill: parent
                // The tab's mark is straight: keep it clear of the rounded corners.
                anchors.leftMargin: Metrics.radiusSmall
                anchors.rightMargin: Metrics.radiusSmall
                background: Item {}
                TabButton { objectName: "repeatInDayTabButton"; text: Loc.s.repeatDialogInDayTab }
                TabButton { objectName: "repeatDaysTabButton"; text: Loc.s.repeatDialogDaysTab }
            }
        }
    }
}
