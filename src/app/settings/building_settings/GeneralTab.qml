import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The settings' first tab: the support staff's access (status, cancel,
// activation or renewal with an SMS code, refresh), the building's and its
// main board's details (the administrator renames the building by pressing
// its name), debug mode and the restart of the installation.
SettingsTab {
    id: t
    readonly property alias view: general
    objectName: "generalTab"
    title: Loc.s.settingsDetails

    GeneralTabView {
        id: general
        buildingId: t.buildingId
        onCodeAsked: minutes => DialogHost.show(codePad, t, {length: 5, minutes: minutes})
        onRenamed: Snackbars.show(Loc.s.settingsBuildingName, Loc.s.doneSuccessfully)
    }
    Component.onCompleted: general.refresh()

    HelpDialog {
        id: help
        tag: "generalTab"
    }
    Component {
        id: question
        ConfirmationDialog {
            property string action
            property int minutes: 0
            onResult: ok => {
                if (!ok)
                    return
                if (action === "restart")
                    general.restart()
                else if (action === "cancel")
                    general.cancelAccess()
                else if (action === "activate")
                    general.requestAccess(minutes)
            }
        }
    }
    Component {
        id: timePicker
        PersianTimePickerDialog {
            hasDay: false
            hasSecond: false
            onResult: time => {
                const minutes = Math.floor(DialogRules.timeToMilliseconds(time) / 60000)
                if (minutes > 0)
                    DialogHost.show(question, t, {text: Loc.s.supportActivationQuestion, action: "activate",
                                                  minutes: minutes})
            }
        }
    }
    Component {
        id: codePad
        CodePadDialog {
            property int minutes: 0
            onResult: code => general.confirmAccess(minutes, code)
        }
    }
    Component {
        id: renameDialog
        RenameDialog {
            title: Loc.s.enterBuildingName
            minLength: 1
            onResult: text => general.rename(text)
        }
    }

    leftBar: [
        Row {
            BarIconButton {
                objectName: "generalHelpButton"
                picture: "Question"
                tip: Loc.s.help
                onClicked: HelpPages.showHelp("generalTab", function(entries) {
                    help.entries = entries
                    help.open()
                })
            }
            BarIconButton {
                objectName: "structureEditButton"
                picture: "Pencil"
                tip: Loc.s.structureEditorOpen
                visible: general.admin
                onClicked: general.editStructure()
            }
            BarIconButton {
                objectName: "debugModeButton"
                picture: "Log"
                tint: general.debugMode ? Theme.success : Theme.textColor
                onClicked: general.toggleDebugMode()
            }
            BarIconButton {
                objectName: "restartButton"
                picture: "Power"
                visible: general.hasBoard && (general.admin || general.employee)
                onClicked: DialogHost.show(question, t, {text: Loc.s.restartQuestion, action: "restart"})
            }
        }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        Column {
            id: column
            width: t.width
            spacing: Metrics.gap

            Rectangle {
                objectName: "supportCard"
                visible: !general.employee
                width: column.width
                height: card.height + 2 * Metrics.gap
                radius: Metrics.radiusLarge
                color: Theme.flowMenuColor
                Column {
                    id: card
                    x: Metrics.gap
                    y: Metrics.gap
                    width: parent.width - 2 * Metrics.gap
                    spacing: Metrics.gapSmall
                    Label {
                        objectName: "supportStatus"
                        width: parent.width
                        text: general.status
                        color: Theme.textColor
                        wrapMode: Text.Wrap
                        font.pixelSize: Metrics.fontBody
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: Metrics.gap
                        DialogStyledButton {
                            objectName: "supportCancelButton"
                            visible: general.canCancel
                            text: Loc.s.cancel
                            buttonStyle: Theme.accentButtonStyle
                            onClicked: DialogHost.show(question, t, {text: Loc.s.supportCancelQuestion, action: "cancel"})
                        }
                        DialogStyledButton {
                            objectName: "supportActivateButton"
                            visible: general.admin
                            text: general.renew ? Loc.s.supportRenew : Loc.s.supportActivation
                            onClicked: DialogHost.show(timePicker, t, {time: DialogRules.timeFromMilliseconds(15 * 60000)})
                        }
                        BarIconButton {
                            id: sync
                            objectName: "supportSyncButton"
                            picture: "Reload"
                            onClicked: {
                                sync.spin()
                                general.refresh()
                            }
                        }
                    }
                }
            }

            Grid {
                id: details
                objectName: "detailsGrid"
                width: column.width
                columns: t.width > t.height ? 2 : 1
                columnSpacing: Metrics.gap
                rowSpacing: Metrics.gap
                Repeater {
                    model: general.details
                    delegate: DialogStyledButton {
                        id: cell
                        required property string key
                        required property string titleKey
                        required property string value
                        required property bool pressable
                        objectName: "detail_" + key
                        width: (details.width - (details.columns - 1) * Metrics.gap) / details.columns
                        height: Metrics.listRow + Metrics.lineRow
                        contentItem: Column {
                            spacing: Metrics.gapTiny
                            Label {
                                width: parent.width
                                text: Loc.s[cell.titleKey]
                                color: Theme.textColor
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: Metrics.fontLarge
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Metrics.fontCaption
                            }
                            Label {
                                objectName: "detailValue_" + cell.key
                                width: parent.width
                                text: cell.value
                                color: Theme.textColor
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: Metrics.fontBody
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Metrics.fontCaption
                            }
                        }
                        onClicked: {
                            if (cell.pressable)
                                DialogHost.show(renameDialog, t, {text: ""})
                        }
                    }
                }
            }
        }
    }
}
