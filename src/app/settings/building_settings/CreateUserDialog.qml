import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// What one person (or, with `guest`, one guest access level) may use in a
// building: the regions, scenes and programs, SMS. Done sends it; "ok" and
// "existing" close the dialog and are handed on through answered(msg), any
// other answer closes it too; a failed call leaves it open as typed.
//   Component { id: createUser; CreateUserDialog { onAnswered: msg => ... } }
//   DialogHost.show(createUser, anItem, {buildingId: 1, existing: false,
//                   user: {id: 0, mobile: "0912...", name: "", code: "12345", scene: 1, sms: 1}})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property bool guest: false
    property bool existing: false
    property var user: ({})
    readonly property alias form: userForm
    readonly property bool landscape: windowWidth > windowHeight
    signal answered(string msg)

    objectName: "createUserDialog"
    title: d.guest ? Loc.s.setUserAccess : Loc.s.addUser

    CreateUserForm {
        id: userForm
        buildingId: d.buildingId
        guest: d.guest
        existing: d.existing
        user: d.user
        onAnswered: msg => d.answer(function(m) { d.answered(m) }, msg)
    }

    leftBar: [
        BarIconButton {
            objectName: "createUserDone"
            picture: "Checked"
            onClicked: userForm.send()
        }
    ]

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: Metrics.gap
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Column {
            id: top
            width: body.width
            spacing: Metrics.gap
            Label {
                objectName: "createUserHeading"
                visible: d.existing
                width: parent.width
                text: Loc.s.setUserAccess + " " + userForm.name
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Metrics.fontLarge
            }
            ReadingField {
                objectName: "createUserName"
                visible: !d.existing
                width: parent.width
                placeholderText: d.guest ? Loc.s.accessName : Loc.s.userName
                text: userForm.name
                font.pixelSize: Metrics.fontBody
                onTextEdited: userForm.name = text
            }
        }
        ListView {
            id: regionList
            objectName: "regionsList"
            x: 0
            y: top.height + Metrics.gapWide
            width: d.landscape ? (body.width - Metrics.gap) / 2 : body.width
            height: d.landscape ? body.height - y : (body.height - y) / 2
            clip: true
            model: userForm.regions
            delegate: CheckDelegate {
                id: regionRow
                required property int regionId
                required property string name
                required property bool ticked
                objectName: "regionCheck_" + regionId
                width: regionList.width
                text: name
                checked: ticked
                onToggled: userForm.setRegionChecked(regionId, checked)
            }
        }
        Column {
            objectName: "accessList"
            x: d.landscape ? regionList.width + Metrics.gap : 0
            y: d.landscape ? regionList.y : regionList.y + regionList.height
            width: regionList.width
            CheckDelegate {
                objectName: "sceneAccessCheck"
                width: parent.width
                text: Loc.s.sceneProgramAccess
                checked: userForm.sceneAccess
                onToggled: userForm.sceneAccess = checked
            }
            CheckDelegate {
                objectName: "smsAccessCheck"
                visible: userForm.hasGsm
                width: parent.width
                text: Loc.s.smsAccess
                checked: userForm.smsAccess
                onToggled: userForm.smsAccess = checked
            }
        }
    }
}
