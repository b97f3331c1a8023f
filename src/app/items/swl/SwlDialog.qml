import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The switched light's dialog, for one light or a group of them: the lamp,
// the presence-sensor page (when the building has presence sensors), the key
// page (when it has keys or inputs) and, for one light whose board keeps
// schedules, the programs page: its schedules by number, a new one through
// the schedule dialogs, one fetched in full shown instead of the lamp while
// the programs page is shown. A tap on the lamp switches every light the
// dialog holds the opposite way of the light it shows (`item`, a group's
// master); everything shows what the board reports.
//   Component { id: swlDialog; SwlDialog {} }
//   DialogHost.show(swlDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "swlDialog"

    readonly property bool hasSensors: item !== null && LightCommands.sensors(item).length > 0
    readonly property bool hasKeys: item !== null && LightCommands.keys(item, true).length > 0
    readonly property bool hasPrograms: item !== null && item.hasSchedule && members.length === 1
                                        && swl !== null
    property bool showScheduleView: false
    readonly property SwlObject swl: item as SwlObject
    readonly property var current: swl !== null && members.length === 1 ? swl.currentSchedule ?? null : null
    readonly property var names: swl !== null ? swl.scheduleNames : []
    // The board's schedules as rows keyed by name: a report that adds or
    // drops one changes only that row of the open page.
    readonly property ChoiceListModel scheduleRows: ChoiceListModel {
        choices: d.names.map(function(name) { return {key: name, label: name} })
    }

    function switchOver() {
        if (!d.item)
            return
        const on = !d.item.on
        for (var i = 0; i < d.members.length; ++i)
            d.members[i].sendOnOff(on)
    }

    // An edit's dialogs, each next one over this dialog.
    Component {
        id: scheduleState
        ScheduleStateDialog {
            id: stateDialog
            onTimeAsked: DialogHost.show(scheduleTime, d.contentItem, {
                item: stateDialog.item, schedule: stateDialog.schedule, step: stateDialog.step
            })
        }
    }
    Component {
        id: scheduleTime
        ScheduleTimeDialog {
            id: timeDialog
            onSaved: schedule => LightCommands.saveSchedule(d.members, schedule)
            onSecondStepAsked: DialogHost.show(scheduleState, d.contentItem, {
                item: timeDialog.item, schedule: timeDialog.schedule, step: 2
            })
        }
    }
    function addProgram() {
        DialogHost.show(scheduleState, d.contentItem, {item: d.item, schedule: LightCommands.newSchedule(), step: 1})
    }

    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property string program
            text: Loc.s.deleteProgramQuestion
            onResult: ok => { if (ok) LightCommands.deleteSchedule(d.members, program) }
        }
    }

    function deleteProgram(name) {
        DialogHost.show(deleteQuestion, d.contentItem, {program: name})
    }

    function setCurrentOn(on) {
        if (!d.current)
            return
        var s = d.current
        s.isOn = on
        LightCommands.saveSchedule(d.members, s)
    }

    onPageChanged: function(index) {
        d.showScheduleView = d.hasPrograms && index === (d.hasSensors ? 1 : 0) + (d.hasKeys ? 1 : 0)
    }

    content: Item {
        SwlView {
            id: lamp
            objectName: "swlDialogLamp"
            visible: !d.showScheduleView
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, Metrics.dialogPicture)
            height: width
            item: d.item
            TapArea {
                onTapped: d.switchOver()
            }
        }
        Item {
            objectName: "swlScheduleView"
            visible: d.showScheduleView
            anchors.fill: parent
            Label {
                objectName: "noProgramText"
                visible: d.current === null
                anchors.centerIn: parent
                text: Loc.s.noProgramChosen
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            RowLayout {
                visible: d.current !== null
                anchors.fill: parent
                spacing: Metrics.spacing
                ColumnLayout {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Label {
                        text: Loc.s.programRepeat
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontSmall
                        Layout.alignment: Qt.AlignHCenter
                    }
                    WeekView {
                        objectName: "scheduleWeek"
                        direction: Qt.Vertical
                        days: d.current ? d.current.days : 0
                        Layout.fillHeight: true
                        Layout.alignment: Qt.AlignHCenter
                    }
                }
                ColumnLayout {
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: Metrics.gapCompact
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            objectName: "scheduleHeader"
                            text: Loc.s.programNumber + (d.current ? d.names.indexOf(d.current.name) + 1 : 0)
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontLarge
                            Layout.fillWidth: true
                        }
                        TwoWaySwitch {
                            objectName: "scheduleOnSwitch"
                            first: Loc.s.programActive
                            second: Loc.s.programInactive
                            index: d.current && d.current.isOn ? 0 : 1
                            onChosen: function(i) { d.setCurrentOn(i === 0) }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: firstText.implicitHeight + 2 * Metrics.spacing
                        radius: Metrics.radiusSmall
                        color: Theme.surfaceRaised
                        Label {
                            id: firstText
                            objectName: "scheduleFirstText"
                            anchors.fill: parent
                            anchors.margins: Metrics.spacing
                            text: d.current ? LightCommands.programText(d.current.first) : ""
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                            font.pixelSize: Metrics.fontSmall
                        }
                    }
                    Rectangle {
                        visible: d.current !== null && d.current.hasNext
                        Layout.fillWidth: true
                        Layout.preferredHeight: nextText.implicitHeight + 2 * Metrics.spacing
                        radius: Metrics.radiusSmall
                        color: Theme.surfaceRaised
                        Label {
                            id: nextText
                            objectName: "scheduleNextText"
                            anchors.fill: parent
                            anchors.margins: Metrics.spacing
                            text: d.current ? LightCommands.programText(d.current.next) : ""
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                            font.pixelSize: Metrics.fontSmall
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 1 }
            }
        }
    }

    property LightSensorPage sensorPage: LightSensorPage {
        item: d.item
        members: d.members
    }
    property LightKeyPage keyPage: LightKeyPage {
        item: d.item
        members: d.members
        withInputs: true
    }
    property ItemDialogPage programsPage: ItemDialogPage {
        objectName: "swlProgramsPage"
        title: Loc.s.programs
        ItemDialogButton {
            objectName: "addProgramButton"
            icon: Picture { name: "Clock" }
            text: Loc.s.addProgram
            action: function() { d.addProgram() }
        }
        Repeater {
            model: d.scheduleRows
            delegate: ItemDialogButton {
                required property int index
                required property string key
                objectName: "programButton" + index
                text: Loc.s.programNumber + (index + 1)
                action: function() { LightCommands.requestSchedule(d.members, key) }
                trailing: ToolButton {
                    objectName: "programDeleteButton" + index
                    implicitWidth: Metrics.buttonSmall
                    implicitHeight: Metrics.buttonSmall
                    padding: 0
                    icon.source: Pictures.icon("Delete", Theme.danger)
                    icon.color: "transparent"
                    onClicked: d.deleteProgram(key)
                }
            }
        }
    }
    pages: {
        var list = []
        if (d.hasSensors)
            list.push(sensorPage)
        if (d.hasKeys)
            list.push(keyPage)
        if (d.hasPrograms)
            list.push(programsPage)
        return list
    }
}
