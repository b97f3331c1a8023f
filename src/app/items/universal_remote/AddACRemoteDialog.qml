import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Teaches a new air-conditioner remote by hand: the mode and fan speed it
// will be driven in, then the off and on codes and one code per degree up
// to 32, each captured from the air conditioner's own remote. Done (from the
// temperature step on) stores the remote; closing stores nothing.
//   Component { id: acWizard; AddACRemoteDialog {} }
//   DialogHost.show(acWizard, opener, {buildingId: 1, name: "Bedroom AC", transmitter: item})
BaseDialogStructure {
    id: d
    property int buildingId
    property string name
    property ItemObject transmitter
    readonly property alias session: wizard

    objectName: "addACRemoteDialog"
    title: Loc.s.rcAddAirConditioner
    sizeRow: DialogSizes.AddAcRemote
    leftBar: [
        BusyIndicator {
            objectName: "wizardBusy"
            visible: wizard.learning
            running: visible
            width: Metrics.busyRing
            height: Metrics.busyRing
        },
        ToolButton {
            objectName: "wizardDone"
            visible: wizard.canFinish
            icon.source: Pictures.icon("Checked", Theme.success)
            icon.color: "transparent"
            onClicked: {
                wizard.done()
                d.close()
            }
        }
    ]

    ACRemoteWizardSession {
        id: wizard
        transmitter: d.transmitter
        name: d.name
    }
    Component.onCompleted: wizard.begin()
    onClosedByButton: wizard.cancel()

    readonly property var modes: [{mode: 1, label: "Cool", icon: "Snowflake"}, {mode: 2, label: "Dry", icon: "WaterDrop"},
                                  {mode: 3, label: "Fan", icon: "Autorenew"}, {mode: 4, label: "Heat", icon: "Sun"}]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap

        Label {
            objectName: "wizardText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: wizard.step === 0 ? Loc.s.rcSelectMode
                : wizard.step === 1 ? Loc.s.rcSelectFan
                : wizard.step === 2 ? Loc.s.rcPowerOffHint
                : wizard.step === 3 ? Loc.s.rcPowerOnHint
                : wizard.step === 4 ? Loc.s.rcSetTemperature.arg(wizard.temp)
                : Loc.s.rcWizardDone
        }
        Repeater {
            model: wizard.step === 0 ? d.modes : []
            delegate: DialogStyledButton {
                id: modeButton
                required property var modelData
                objectName: "wizardMode" + modelData.mode
                Layout.fillWidth: true
                text: modelData.label
                onClicked: wizard.chooseMode(modelData.mode)
                contentItem: Item {
                    implicitHeight: Metrics.iconBox
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        sourceSize: Qt.size(Metrics.iconBox, Metrics.iconBox)
                        source: Pictures.icon(modeButton.modelData.icon, Theme.textColor)
                    }
                    Label {
                        anchors.centerIn: parent
                        text: modeButton.text
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: wizard.step === 1
            spacing: Metrics.gap
            Repeater {
                model: ["Auto", "1", "2", "3"]
                delegate: DialogStyledButton {
                    required property var modelData
                    required property int index
                    objectName: "wizardFan" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData
                    onClicked: wizard.chooseFan(index)
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ACLCDView {
                objectName: "wizardDisplay"
                visible: wizard.step >= 2 && wizard.step <= 4
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                fan: wizard.fan
                mode: wizard.mode
                temperature: wizard.step === 4 ? wizard.temp : 16
                off: wizard.step === 2
            }
        }
    }
}
