import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The people who may use the building. The administrator (not support
// staff) adds users by mobile number and the SMS code they receive, edits
// their rights by a long press, deletes them and hands the administration
// to another person with two codes. Others see masked numbers and a notice.
// Rows are named "userRow_" + user id.
SettingsTab {
    id: t
    readonly property alias view: users
    // The running flow: "add" or "admin", with what it gathered.
    property string flow: ""
    property string number: ""
    property string newName: ""
    property int newUserId: -1
    property string newCode: ""
    property BaseDialogStructure mobilePad

    objectName: "usersTab"
    title: Loc.s.usersTitle

    UsersTabView {
        id: users
        buildingId: t.buildingId
        onPhoneChecked: (userId, name) => t.phoneChecked(userId, name)
        onAdminStep: ok => {
            if (ok && t.flow === "admin" && t.newCode.length > 0 && t.stepTwo)
                return
            if (ok && t.flow === "admin")
                t.askOldAdminCode()
        }
    }
    property bool stepTwo: false

    HelpDialog {
        id: help
        tag: "userTab"
    }
    Component {
        id: mobilePadMaker
        MobilePadDialog {
            onResult: number => t.numberEntered(number)
        }
    }
    Component {
        id: codePad
        CodePadDialog {
            property string step
            onResult: code => t.codeEntered(step, code)
        }
    }
    Component {
        id: createUser
        CreateUserDialog {
            property bool fromList: false
            onAnswered: msg => t.userAnswered(msg, fromList)
        }
    }
    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property int userId
            onResult: ok => {
                if (ok)
                    users.remove(userId)
            }
        }
    }
    Component {
        id: nameDialog
        RenameDialog {
            title: Loc.s.enterNewAdminName
            minLength: 0
            onResult: text => {
                if (text.length > 0) {
                    t.newName = text
                    t.sendAdminChange()
                }
            }
        }
    }

    function startAdd() {
        flow = "add"
        number = ""
        mobilePad = DialogHost.show(mobilePadMaker, t, {}) as BaseDialogStructure
    }
    function startAdminChange() {
        flow = "admin"
        number = ""
        newName = ""
        newUserId = -1
        newCode = ""
        stepTwo = false
        mobilePad = DialogHost.show(mobilePadMaker, t, {}) as BaseDialogStructure
    }
    function numberEntered(entered) {
        number = entered
        if (flow === "admin" && mobilePad)
            mobilePad.close()
        users.checkPhone(entered, flow === "add")
    }
    function phoneChecked(userId, name) {
        if (flow === "add") {
            newUserId = userId
            newName = name
            DialogHost.show(codePad, t, {length: 5, step: "add"})
        } else if (flow === "admin") {
            if (name.length > 0) {
                newName = name
                newUserId = userId
            }
            DialogHost.show(codePad, t, {length: 5, step: "new", prompt: Loc.s.codeSentToNewAdmin})
        }
    }
    function codeEntered(step, code) {
        if (step === "add") {
            DialogHost.show(createUser, t, {buildingId: t.buildingId, existing: newUserId !== 0,
                                            user: {id: newUserId, mobile: number, name: newName, code: code,
                                                   scene: 1, sms: 1}})
        } else if (step === "new") {
            newCode = code
            users.confirmNewAdmin(code, number)
        } else if (step === "old") {
            stepTwo = true
            oldCode = code
            if (newName.length === 0)
                DialogHost.show(nameDialog, t, {text: ""})
            else
                sendAdminChange()
        }
    }
    property string oldCode: ""
    function askOldAdminCode() {
        DialogHost.show(codePad, t, {length: 5, step: "old", prompt: Loc.s.codeSentToOldAdmin})
    }
    function sendAdminChange() {
        users.changeAdmin(newUserId, newCode, oldCode, number, newName)
    }
    function userAnswered(msg, fromList) {
        if (msg !== "ok" && msg !== "existing")
            return
        if (fromList) {
            if (msg === "ok")
                users.refresh()
            if (t.dialog)
                t.dialog.close()
            return
        }
        if (mobilePad)
            mobilePad.close()
        if (msg === "ok")
            users.refresh()
    }
    function edit(userId) {
        if (!users.managing)
            return
        DialogHost.show(createUser, t, {buildingId: t.buildingId, existing: true, user: users.user(userId),
                                        fromList: true})
    }

    leftBar: [
        Row {
            BarIconButton {
                objectName: "usersHelpButton"
                picture: "Question"
                tip: Loc.s.help
                onClicked: HelpPages.showHelp("userTab", function(entries) {
                    help.entries = entries
                    help.open()
                })
            }
            BarIconButton {
                objectName: "usersAddButton"
                visible: users.managing
                picture: "Plus"
                onClicked: t.startAdd()
            }
            BarIconButton {
                id: reload
                objectName: "usersRefreshButton"
                picture: "Autorenew"
                onClicked: {
                    reload.spin()
                    users.refresh()
                }
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: Metrics.gap
        DialogStyledButton {
            objectName: "changeAdminButton"
            visible: users.managing
            Layout.fillWidth: true
            text: Loc.s.changeAdmin
            onClicked: t.startAdminChange()
        }
        Rectangle {
            objectName: "notAdminNotice"
            visible: !users.admin
            Layout.fillWidth: true
            Layout.preferredHeight: notice.implicitHeight + 2 * Metrics.gap
            radius: Metrics.radius
            color: Theme.flowMenuColor
            Label {
                id: notice
                anchors.fill: parent
                anchors.margins: Metrics.gap
                text: Loc.s.usersNotAdminNotice
                color: Theme.textColor
                wrapMode: Text.Wrap
                font.pixelSize: Metrics.fontBody
            }
        }
        GridView {
            id: grid
            objectName: "usersGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            readonly property int columns: t.width > t.height ? 2 : 1
            cellWidth: width / columns
            cellHeight: Metrics.listRow + Metrics.lineRow + Metrics.gap
            model: users.rows
            delegate: Item {
                id: row
                required property int userId
                required property string name
                required property string mobile
                required property bool admin
                width: grid.cellWidth
                height: grid.cellHeight
                DialogStyledButton {
                    objectName: "userRow_" + row.userId
                    anchors.fill: parent
                    anchors.margins: Metrics.gapSmall
                    onPressAndHold: t.edit(row.userId)
                    contentItem: RowLayout {
                        spacing: Metrics.gapSmall
                        Label {
                            visible: row.admin
                            text: Loc.s.usersAdmin
                            color: Theme.onAccent
                            font.pixelSize: Metrics.fontCaption
                            background: Rectangle { color: Theme.accent; radius: Metrics.radiusSmall }
                            padding: Metrics.gapTiny
                        }
                        BarIconButton {
                            objectName: "userDelete_" + row.userId
                            visible: users.managing
                            picture: "Delete"
                            onClicked: DialogHost.show(deleteQuestion, t, {text: Loc.s.deleteUserQuestion,
                                                                          userId: row.userId})
                        }
                        Column {
                            Layout.fillWidth: true
                            Label {
                                width: parent.width
                                text: row.name
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontLarge
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Metrics.fontCaption
                            }
                            Label {
                                objectName: "userMobile_" + row.userId
                                width: parent.width
                                text: row.mobile
                                color: Theme.textColor
                                font.pixelSize: Metrics.fontBody
                            }
                        }
                        BarIconButton {
                            visible: row.admin
                            picture: "Call"
                            onClicked: users.call(row.userId)
                        }
                    }
                }
            }
        }
    }
}
