import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Finds the code set of a brand that drives the user's appliance: one frame
// at a time, the power key sends the frame's test code, "Not Worked" moves to
// the next frame in list order, "Worked" fetches the frame's buttons and,
// only when they arrived, closes and emits done(). Administrators add and
// rename frames and open or close a frame's editing access; staff edit an
// open air-conditioner frame in the brand editor.
//   Component { id: tester; IRBrandTesterDialog { onDone: (buttons, frame, isAC) => ... } }
//   DialogHost.show(tester, opener, {brand: brandMap, transmitter: item})
BaseDialogStructure {
    id: d
    property var brand: ({})
    property ItemObject transmitter
    // Shown instead of the cloud's answer (previews).
    property var sample: null
    readonly property alias session: tester
    signal done(var buttons, var frame, bool isAC)

    objectName: "irBrandTesterDialog"
    title: Loc.s.rcTestTitle + (d.brand && d.brand.name !== undefined ? d.brand.name : "")
    sizeRow: DialogSizes.IrBrandTester
    leftBar: [
        ToolButton {
            objectName: "testerAddFrame"
            visible: tester.admin
            text: Loc.s.rcAdd
            font.pixelSize: Metrics.fontSmall
            contentItem: Label {
                text: Loc.s.rcAdd
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: DialogHost.show(frameName, d.contentItem)
        }
    ]

    IRBrandTesterSession {
        id: tester
        brand: d.brand
        transmitter: d.transmitter
        onDone: function(buttons, frame, isAC) {
            d.close()
            d.done(buttons, frame, isAC)
        }
        onNotFound: DialogHost.show(notFound, d.contentItem)
        onEditReady: function(frameId, buttons) {
            DialogHost.show(frameEditor, d.contentItem, {frameId: frameId, buttons: buttons})
        }
    }
    Component {
        id: frameName
        RenameDialog {
            text: ""
            title: Loc.s.rcEnterRemoteName
            minLength: 0
            onResult: name => tester.addFrame(name)
        }
    }
    Component {
        id: frameRename
        RenameDialog {
            title: Loc.s.rcEnterRemoteName
            minLength: 0
            onResult: name => tester.renameFrame(name)
        }
    }
    Component {
        id: framePicker
        PickerDialog {
            title: Loc.s.rcSelectRemote
            onSelected: (key, row) => tester.gotoFrame(row)
        }
    }
    Component {
        id: notFound
        DetailsDialog {
            title: Loc.s.rcSorry
            text: Loc.s.rcNotInPatterns
        }
    }
    Component {
        id: frameEditor
        IRACBrandEditor {
            transmitter: d.transmitter
            onSaved: tester.load()
        }
    }
    Component.onCompleted: d.sample ? tester.show(d.sample) : tester.load()

    BusyIndicator {
        objectName: "testerBusy"
        anchors.centerIn: parent
        visible: tester.loading
        running: visible
    }
    Label {
        objectName: "testerNoFrames"
        anchors.fill: parent
        anchors.margins: Metrics.padding
        visible: !tester.loading && tester.frameCount === 0
        text: Loc.s.rcNoFrames
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
    }

    ColumnLayout {
        objectName: "testerContent"
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing
        visible: !tester.loading && tester.frameCount > 0

        Label {
            objectName: "testerCounter"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: tester.frameNumber + Loc.s.rcOf + tester.frameCount
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.spacing
            DialogStyledButton {
                objectName: "testerFrame"
                Layout.fillWidth: true
                text: tester.frameName
                onClicked: DialogHost.show(framePicker, d.contentItem, {model: tester.frames})
                onPressAndHold: {
                    if (!tester.admin)
                        return
                    DialogHost.show(frameRename, d.contentItem, {text: tester.frameName})
                }
            }
            DialogStyledButton {
                objectName: "testerEdit"
                visible: tester.canEdit
                enabled: tester.editingEnabled
                text: Loc.s.rcEdit
                onClicked: tester.edit()
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: tester.admin
            spacing: Metrics.spacing
            DialogStyledButton {
                objectName: "testerActiveAccess"
                enabled: !tester.editingEnabled
                buttonStyle: ({background: Theme.success, textColor: Theme.onAccent, hasBorder: false, borderColor: Theme.success})
                text: Loc.s.rcActiveAccess
                onClicked: tester.setAccess(true)
            }
            DialogStyledButton {
                objectName: "testerDisabledAccess"
                enabled: tester.editingEnabled
                buttonStyle: ({background: Theme.danger, textColor: Theme.onAccent, hasBorder: false, borderColor: Theme.danger})
                text: Loc.s.rcDisabledAccess
                onClicked: tester.setAccess(false)
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            RoundButton {
                objectName: "testerPower"
                anchors.centerIn: parent
                visible: tester.hasPower
                width: Math.min(parent.width, parent.height, Metrics.iconHero)
                height: width
                icon.source: Pictures.icon("Power", Theme.danger)
                icon.width: width / 2
                icon.height: height / 2
                icon.color: "transparent"
                onClicked: tester.power()
            }
            Label {
                objectName: "testerNoPower"
                anchors.centerIn: parent
                visible: !tester.hasPower
                text: Loc.s.rcPowerNotFound
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.spacing
            DialogStyledButton {
                objectName: "testerWorked"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                contentItem: Row {
                    spacing: Metrics.spacing / 2
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize: Qt.size(Metrics.iconSmall, Metrics.iconSmall)
                        source: Pictures.icon("Checked", Theme.success)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Loc.s.rcWorked
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
                text: Loc.s.rcWorked
                onClicked: tester.worked()
            }
            DialogStyledButton {
                objectName: "testerNotWorked"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                contentItem: Row {
                    spacing: Metrics.spacing / 2
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize: Qt.size(Metrics.iconSmall, Metrics.iconSmall)
                        source: Pictures.icon("Cancel", Theme.danger)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Loc.s.rcNotWorked
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
                text: Loc.s.rcNotWorked
                onClicked: tester.notWorked()
            }
        }
    }
}
